#pragma once
// Dialog controls carry their control ID as their object name, so that
// tests and the help lookup find them by number.

#include <QString>

namespace dlu {

template <typename W>
W* named(W* widget, int controlId) {
    widget->setObjectName(QString::number(controlId));
    return widget;
}

}  // namespace dlu
