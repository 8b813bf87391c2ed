#pragma once
// What the window tests share: the shipped English texts as the program's
// texts, and screenshots of a window when DLU_SCREENSHOTS names a folder (for
// a look at the layout; the tests never compare them).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <cstdlib>

#include "i18n/english_texts.h"
#include "i18n/text_table.h"

namespace dlu::test {

inline void shoot(QWidget* w, const QString& name) {
    const char* dir = std::getenv("DLU_SCREENSHOTS");
    if (!dir || !w) return;
    QApplication::processEvents();
    w->grab().save(QDir(dir).filePath(name + ".png"));
}

}  // namespace dlu::test
