/*
 * Keeps one process-wide table of makers keyed by the trimmed, upper-cased id. Creation looks a
 * maker up and runs it, and each registration swaps its maker in and restores the earlier one when
 * it ends.
 */
#include "links/outside_objects.h"

#include <QHash>

namespace {

QHash<QString, OutsideObjectMaker>& makers() {
    static QHash<QString, OutsideObjectMaker> registered;
    return registered;
}

QString keyOf(const QString& id) {
    return id.trimmed().toUpper();
}

} // namespace

std::unique_ptr<OutsideObject> createOutsideObject(const QString& id) {
    const auto found = makers().constFind(keyOf(id));
    if (found == makers().constEnd() || !*found)
        return nullptr;
    try {
        return (*found)();
    } catch (const std::exception&) {
        // An object that cannot be made is reported like a missing one.
        return nullptr;
    }
}

OutsideObjectRegistration::OutsideObjectRegistration(QString id, OutsideObjectMaker maker)
    : id_(keyOf(id)), previous_(makers().value(id_)) {
    makers().insert(id_, std::move(maker));
}

OutsideObjectRegistration::~OutsideObjectRegistration() {
    if (previous_)
        makers().insert(id_, std::move(previous_));
    else
        makers().remove(id_);
}
