#pragma once
// Dialog controls carry their control ID as their object name, so that
// tests and the help lookup find them by number.

#include <QObject>
#include <QString>

namespace dlu {

template <typename W>
W* named(W* widget, int controlId) {
    widget->setObjectName(QString::number(controlId));
    return widget;
}

// The control of `parent` that carries `controlId`, or nullptr.
template <typename W = QWidget>
W* namedChild(const QObject& parent, int controlId) {
    return parent.findChild<W*>(QString::number(controlId));
}

}  // namespace dlu
