// geoconv: coordinate conversion between geodetic and plane coordinates (Gauss-Krueger,
// UTM, Lambert conformal conic) and between geodetic datums, with the parameter file
// of reference ellipsoids and datum conversions. The one header a host includes.
#pragma once

#include "platform/Archive.h"
#include "platform/Export.h"
#include "platform/File.h"
#include "platform/List.h"
#include "platform/MessageBox.h"
#include "platform/ModuleFile.h"
#include "platform/PrivateProfile.h"
#include "platform/Runtime.h"
#include "platform/StdioFile.h"
#include "platform/String.h"
#include "platform/Types.h"

#include "textutil/AngleFormat.h"
#include "textutil/CoordinateText.h"
#include "textutil/ModulePath.h"
#include "textutil/NumberScan.h"

#include "geodesy/ConversionParameter.h"
#include "geodesy/Ellipsoid.h"
#include "geodesy/ProjectionAlbers.h"
#include "geodesy/ProjectionGaussKruger.h"
#include "geodesy/ProjectionLambert.h"
#include "geodesy/ProjectionMercator.h"

#include "paramfile/ConversionItem.h"
#include "paramfile/DefaultParameterFile.h"
#include "paramfile/EllipsoidFile.h"
#include "paramfile/EllipsoidItem.h"

#include "projection/Projection.h"
#include "projection/ProjectionParameter.h"
