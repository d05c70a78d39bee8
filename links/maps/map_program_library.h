#pragma once

#include "common/bindings/library_binding.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

// The map programs' libraries answer 100 when the file is not in the folder (no message).
namespace MapLibraryResult {
constexpr std::int32_t FileMissing = 100;
} // namespace MapLibraryResult

// One library of an outside map program, loaded by full path from the program's folder and
// held by one view until it unbinds it or goes.
class MapProgramLibrary {
public:
    MapProgramLibrary(const char* fileName, std::vector<std::string> entries);
    ~MapProgramLibrary();
    MapProgramLibrary(const MapProgramLibrary&) = delete;
    MapProgramLibrary& operator=(const MapProgramLibrary&) = delete;

    // 0 bound (also when already bound), 100 file missing (no message), 101 not loadable, 102
    // an entry missing (both after a stop-icon message over owner; 102 unloads the library
    // again). Folder ends with "/".
    std::int32_t Load(const QString& folder, QWidget* owner);
    void Unload();
    bool IsBound() const { return holding_ && binding_.isLoaded(); }

    // Entry index in the order given, or nullptr while the library is not bound.
    template <typename Function> Function entry(std::size_t index) const {
        return holding_ ? binding_.function<Function>(index) : nullptr;
    }

private:
    LibraryBinding binding_;
    bool holding_ = false;
};
