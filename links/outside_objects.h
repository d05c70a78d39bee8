#pragma once

#include "base/exceptions.h"

#include <QString>
#include <functional>
#include <memory>

// The automation and custom objects of outside programs, made by one factory keyed by their
// program id ("Mapple.Document") or class id ("{5DF26BEB-...}"). Each kind of object is a C++
// interface derived from OutsideObject. No program of this platform provides one, so the
// program registers none: creating one fails as it does on a machine without the program.
// Tests register fakes.

class OutsideObject {
public:
    virtual ~OutsideObject() = default;
};

// A call into an outside object that raised an error, rather than answering a failure result.
class EOleError : public Exception {
public:
    using Exception::Exception;
};

// HRESULT-style answers of the custom interfaces.
namespace ObjectResult {
constexpr std::int32_t Ok = 0;
constexpr std::int32_t Fail = static_cast<std::int32_t>(0x80004005u);
} // namespace ObjectResult

using OutsideObjectMaker = std::function<std::unique_ptr<OutsideObject>()>;

// The object registered under the id (compared without regard to letter case), or nullptr when
// none is, or when making it failed.
std::unique_ptr<OutsideObject> createOutsideObject(const QString& id);

// The object as the interface the caller knows it by; nullptr when it cannot be made or is
// not of that kind.
template <class Interface> std::unique_ptr<Interface> createOutsideObjectAs(const QString& id) {
    std::unique_ptr<OutsideObject> object = createOutsideObject(id);
    if (auto* typed = dynamic_cast<Interface*>(object.get())) {
        object.release();
        return std::unique_ptr<Interface>(typed);
    }
    return nullptr;
}

// Registers a maker for its own lifetime, putting back what was registered under the id before.
class OutsideObjectRegistration {
public:
    OutsideObjectRegistration(QString id, OutsideObjectMaker maker);
    ~OutsideObjectRegistration();
    OutsideObjectRegistration(const OutsideObjectRegistration&) = delete;
    OutsideObjectRegistration& operator=(const OutsideObjectRegistration&) = delete;

private:
    QString id_;
    OutsideObjectMaker previous_;
};
