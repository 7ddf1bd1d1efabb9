// SPDX-License-Identifier: MIT
// geoconv: coordinate conversion between geodetic and plane coordinates (Gauss-Krueger,
// UTM, Lambert conformal conic) and between geodetic datums, with the parameter file
// of reference ellipsoids and datum conversions. The one header a host includes: the
// public interface and nothing else (of the system services only the worker pool, which
// a host hands to the calls that share their work out).
#pragma once

#include <geoconv/platform/Archive.h>
#include <geoconv/platform/Export.h>
#include <geoconv/platform/File.h>
#include <geoconv/platform/List.h>
#include <geoconv/platform/MessageBox.h>
#include <geoconv/platform/ModuleFile.h>
#include <geoconv/platform/Runtime.h>
#include <geoconv/platform/StdioFile.h>
#include <geoconv/platform/String.h>
#include <geoconv/platform/Types.h>

#include <geoconv/system/WorkerPool.h>

#include <geoconv/ini/PrivateProfile.h>

#include <geoconv/textutil/AngleFormat.h>
#include <geoconv/textutil/CoordinateText.h>
#include <geoconv/textutil/DmsText.h>
#include <geoconv/textutil/MessageText.h>
#include <geoconv/textutil/ModulePath.h>
#include <geoconv/textutil/NumberScan.h>
#include <geoconv/textutil/NumberText.h>

#include <geoconv/geodesy/ConversionParameter.h>
#include <geoconv/geodesy/Ellipsoid.h>
#include <geoconv/geodesy/ProjectionAlbers.h>
#include <geoconv/geodesy/ProjectionGaussKruger.h>
#include <geoconv/geodesy/ProjectionLambert.h>
#include <geoconv/geodesy/ProjectionMercator.h>
#include <geoconv/geodesy/ProjectionTransverseMercator.h>

#include <geoconv/paramfile/ConversionItem.h>
#include <geoconv/paramfile/DefaultParameterFile.h>
#include <geoconv/paramfile/EllipsoidFile.h>
#include <geoconv/paramfile/EllipsoidItem.h>
#include <geoconv/paramfile/ParameterFileReader.h>
#include <geoconv/paramfile/ParameterValue.h>

#include <geoconv/projection/AngularUnitCatalog.h>
#include <geoconv/projection/ArgvExplanation.h>
#include <geoconv/projection/ArgvReading.h>
#include <geoconv/projection/ArgvShorthand.h>
#include <geoconv/projection/DatumCatalog.h>
#include <geoconv/projection/DatumShiftChoice.h>
#include <geoconv/projection/EllipsoidCatalog.h>
#include <geoconv/projection/EpsgCrsDescription.h>
#include <geoconv/projection/EpsgRegistry.h>
#include <geoconv/projection/EpsgSearch.h>
#include <geoconv/projection/FileConversionReport.h>
#include <geoconv/projection/GeographicAxes.h>
#include <geoconv/projection/LinearUnitCatalog.h>
#include <geoconv/projection/PrimeMeridianCatalog.h>
#include <geoconv/projection/ProjStringReader.h>
#include <geoconv/projection/ProjStringWriter.h>
#include <geoconv/projection/Projection.h>
#include <geoconv/projection/ProjectionParameter.h>
#include <geoconv/projection/SideCheck.h>
#include <geoconv/projection/SideDefinition.h>
#include <geoconv/projection/SideToken.h>
#include <geoconv/projection/TableConversion.h>
#include <geoconv/projection/TableFormat.h>
#include <geoconv/projection/TableLine.h>

#include <geoconv/session/CheckedBatch.h>
#include <geoconv/session/CheckedFileReport.h>
#include <geoconv/session/DatumReport.h>
#include <geoconv/session/Diagnostic.h>
#include <geoconv/session/DiagnosticList.h>
#include <geoconv/session/DiagnosticSink.h>
#include <geoconv/session/ParameterFileSource.h>
#include <geoconv/session/PendingFile.h>
#include <geoconv/session/SessionError.h>
#include <geoconv/session/SessionText.h>
#include <geoconv/session/SideSetup.h>
