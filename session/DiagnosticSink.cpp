#include <geoconv/session/DiagnosticSink.h>

CDiagnosticSink::~CDiagnosticSink() = default;
