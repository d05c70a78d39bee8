#include "platform/dynamic_library.h"

#include <QFile>
#include <dlfcn.h>
#include <utility>

namespace {

QString lastLoaderError() {
    const char* message = dlerror();
    return message ? QString::fromLocal8Bit(message) : QString();
}

} // namespace

DynamicLibrary::~DynamicLibrary() {
    unload();
}

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), error_(std::move(other.error_)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
    if (this != &other) {
        unload();
        handle_ = std::exchange(other.handle_, nullptr);
        error_ = std::move(other.error_);
    }
    return *this;
}

bool DynamicLibrary::load(const QString& path) {
    unload();
    error_.clear();
    // A path without a separator would make the loader search the system folders; the
    // libraries of this program are only ever taken from the folder they were asked for.
    if (!path.contains(QLatin1Char('/'))) {
        error_ = QStringLiteral("not a full path: %1").arg(path);
        return false;
    }
    dlerror();
    handle_ = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        error_ = lastLoaderError();
    return handle_ != nullptr;
}

void DynamicLibrary::unload() {
    if (handle_)
        dlclose(std::exchange(handle_, nullptr));
}

void* DynamicLibrary::resolve(const char* name) const {
    if (!handle_)
        return nullptr;
    dlerror();
    void* address = dlsym(handle_, name);
    if (!address)
        error_ = lastLoaderError();
    return address;
}
