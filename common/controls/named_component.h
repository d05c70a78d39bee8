#pragma once

#include <QString>
#include <QWidget>
#include <utility>

// Creates a form's component with the name the form's callers and tests find it by:
//     ckbAuto = named<QCheckBox>("ckbAuto", page, QStringLiteral("..."));
template <typename Widget, typename... Args>
Widget* named(const char* objectName, QWidget* parent, Args&&... args) {
    auto* widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(QString::fromLatin1(objectName));
    return widget;
}

// Names a component made elsewhere:
//     gbDataSelect = named(new TRecordRangeBox(caption, this), "gbDataSelect");
template <typename Widget> Widget* named(Widget* widget, const QString& objectName) {
    widget->setObjectName(objectName);
    return widget;
}
