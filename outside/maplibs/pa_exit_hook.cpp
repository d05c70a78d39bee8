// Stand-in of ProAtlas W/SV's exit-message hook library "PAExtMsg.dll". Each call is appended
// as one line ("BeginExitMsgHook", "EndExitMsgHook") to the file named by ZELMOT_STANDIN_LOG,
// when it is set. Built with PA_NO_ENTRIES it exports nothing, as a damaged installation would.

#include "outside/include/pa_exit_hook.h"
#include "outside/include/dictionary_api.h"

#include <cstdio>
#include <cstdlib>

#ifndef PA_NO_ENTRIES

namespace {

void record(const char* call) {
    const char* log = std::getenv("ZELMOT_STANDIN_LOG");
    if (log == nullptr || *log == '\0')
        return;
    if (std::FILE* file = std::fopen(log, "a")) {
        std::fprintf(file, "%s\n", call);
        std::fclose(file);
    }
}

} // namespace

extern "C" {

DICTIONARY_API std::int32_t BeginExitMsgHook() {
    record("BeginExitMsgHook");
    return 1;
}

DICTIONARY_API void EndExitMsgHook() {
    record("EndExitMsgHook");
}

} // extern "C"

#endif
