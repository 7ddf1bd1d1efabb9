// SPDX-License-Identifier: MIT
// The oracle of the Python package's tests: converts tuples as the geoconv tool's point
// command does (the same side set-up of the session layer, Exchange(double*, int) per tuple) and prints each
// result as hexadecimal floating point, so that the tests compare bit for bit.
//   oracle_point FROM TO INI|- < tuples     one "x,y[,z]" a line
#include <geoconv/projection/Projection.h>
#include <geoconv/session/DiagnosticSink.h>
#include <geoconv/session/ParameterFileSource.h>
#include <geoconv/session/SideSetup.h>
#include <geoconv/textutil/NumberScan.h>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

namespace {

// The set-up's notes and warnings on standard error, a line each.
class ErrorSink : public CDiagnosticSink {
public:
    void Report(const CDiagnostic& diagnostic) override
    {
        std::cerr << "oracle_point: " << diagnostic.m_strText << '\n';
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: oracle_point FROM TO INI|- < tuples\n";
        return 2;
    }
    try {
        const std::optional<std::string> ini = std::string(argv[3]) == "-" ? std::nullopt
                                                                           : std::optional<std::string>(argv[3]);
        const auto file = CParameterFileSource::Resolve(ini, true);
        CProjection projection;
        ErrorSink sink;
        CSideSetup::SetUp(projection, argv[1], argv[2], file, CSideSetup::CNames{"--from", "--to"}, sink);
        std::string line;
        while (std::getline(std::cin, line)) {
            double p[4] = {0, 0, 0, 0};
            const int n = geoconv::ScanCommaDoubles(line, p, 3);
            projection.Exchange(p, n);
            std::printf("%a %a %a\n", p[0], p[1], p[2]);
        }
    } catch (const std::exception& error) {
        std::cerr << "oracle_point: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
