#include "tests/phonesearch/scripted_library.h"

#include "phonesearch/search_jobs.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <chrono>
#include <dlfcn.h>
#include <fstream>

namespace {

template <typename Function> Function control(const char* name) {
    const std::string path = scriptedLibraryFolder().toStdString() + "Quarni17.dll";
    // RTLD_NOLOAD returns a handle only when the library is already loaded, so no second copy is
    // ever loaded; a null result means the binding does not hold it.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return nullptr;
    const auto function = reinterpret_cast<Function>(dlsym(handle, name));
    // Closing drops only the reference dlopen just added; the binding's own load keeps the
    // function valid.
    dlclose(handle);
    return function;
}

} // namespace

QString scriptedLibraryFolder() {
    return QStringLiteral(SCRIPTED_LIBRARY_FOLDER);
}

QString libraryWithoutAreaFolder() {
    return QStringLiteral(LIBRARY_WITHOUT_AREA_FOLDER);
}

void ScriptedLibrary::reset() {
    control<void (*)()>("scripted_reset")();
}

int ScriptedLibrary::calls(const char* entry) {
    return control<int (*)(const char*)>("scripted_calls")(entry);
}

int ScriptedLibrary::overlaps() {
    return control<int (*)()>("scripted_overlaps")();
}

bool ScriptedLibrary::paused() {
    const auto paused = control<int (*)()>("scripted_paused");
    // Only this control checks for a missing library, answering false, so waitUntilPaused can poll
    // before the binding loads it.
    return paused && paused() != 0;
}

bool ScriptedLibrary::waitUntilPaused() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!paused()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

ScriptedRegion::ScriptedRegion(const char* name, const std::string& script)
    : folder_(testRootFolder() + "/" + name + "/") {
    // Removing an earlier run's folder leaves only the new script in it.
    QDir(QString::fromStdString(folder_)).removeRecursively();
    QDir().mkpath(QString::fromStdString(folder_));
    std::ofstream(folder_ + "script.txt") << script;
}

TAreaSearchCondition ScriptedRegion::condition(const char* code, std::int32_t capacity) const {
    TAreaSearchCondition condition{};
    setField(condition.AddressCode, code);
    condition.Category = 2;
    condition.FormatNames = 1;
    condition.PageCapacity = capacity;
    setField(condition.RegionFolder, folder_);
    setField(condition.DictionaryFolder, folder_);
    return condition;
}

std::vector<TAreaSearchCondition>
ScriptedRegion::conditions(std::initializer_list<const char*> codes, std::int32_t capacity) const {
    std::vector<TAreaSearchCondition> list;
    for (const char* code : codes)
        list.push_back(condition(code, capacity));
    return list;
}

// The thread starts at construction, so the object must exist before the search that will pause
// begins.
StopWhenPaused::StopWhenPaused()
    : thread_([] {
          if (ScriptedLibrary::waitUntilPaused())
              AbortSearchJob();
      }) {}

// Joining waits at most about 5 seconds, the timeout of waitUntilPaused.
StopWhenPaused::~StopWhenPaused() {
    thread_.join();
}

std::vector<std::string> displayNames(const TAreaSearchItem* items, std::int32_t count) {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < count; ++i)
        names.emplace_back(items[i].DisplayName);
    return names;
}

// The range is inclusive: namesOf("13101", 1, 3) gives "13101-1", "13101-2" and "13101-3".
std::vector<std::string> namesOf(const char* code, int first, int last) {
    std::vector<std::string> names;
    for (int k = first; k <= last; ++k)
        names.push_back(std::string(code) + "-" + std::to_string(k));
    return names;
}
