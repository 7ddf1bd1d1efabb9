// SPDX-License-Identifier: MIT
#include <geoconv/platform/MessageBox.h>

#include <atomic>
#include <cstdio>

namespace {

void WriteToStandardError(const char* text)
{
    std::fputs(text, stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

// The host's handler: the one process-wide setting of the platform layer.
std::atomic<AfxMessageHandler>& Handler()
{
    static std::atomic<AfxMessageHandler> handler{nullptr};
    return handler;
}

}  // namespace

int AfxMessageBox(const char* text, UINT /*type*/, UINT /*helpId*/)
{
    const AfxMessageHandler handler = Handler().load();
    (handler ? handler : WriteToStandardError)(text ? text : "");
    return IDOK;
}

AfxMessageHandler AfxSetMessageHandler(AfxMessageHandler handler) { return Handler().exchange(handler); }
