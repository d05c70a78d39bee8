#pragma once

#include <QString>

// A shared library loaded at run time by full path (the maker's outside libraries and the
// search library, which lie in the program folder under their own file names). Unloads itself
// when destroyed; movable, not copyable.
class DynamicLibrary {
public:
    DynamicLibrary() = default;
    ~DynamicLibrary();
    DynamicLibrary(DynamicLibrary&& other) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // Loads the file at path, resolving all its symbols at once so that a broken library fails
    // here and not in the middle of a call. False when it cannot be loaded (see errorString).
    // A library already held is unloaded first.
    bool load(const QString& path);
    void unload();
    bool isLoaded() const { return handle_ != nullptr; }

    // The address of an exported entry, or nullptr when the library has none by that name.
    void* resolve(const char* name) const;
    template <typename Function> Function resolveFunction(const char* name) const {
        return reinterpret_cast<Function>(resolve(name));
    }

    // Why the last load or resolve failed, as the system loader says it.
    const QString& errorString() const { return error_; }

private:
    void* handle_ = nullptr;
    mutable QString error_;
};
