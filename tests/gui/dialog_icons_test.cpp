// Button icons as a user on a minimal system sees them: no desktop icon
// theme, only the style's own icons.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QIcon>
#include <QPushButton>
#include <QStyle>

#include "app/qt/help_window.h"

namespace dlu {
namespace {

TEST(DialogIcons, HelpButtonShowsAHelpIconWithoutAnIconTheme) {
    const QString theme = QIcon::themeName();
    QIcon::setThemeName("hicolor");  // holds no help icon, as on a bare X server
    QDialog dialog;
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    addHelpButton(&dialog, buttons, 65802);
    QPushButton* help = buttons->button(QDialogButtonBox::Help);
    ASSERT_NE(help, nullptr);
    ASSERT_FALSE(help->icon().isNull());
    // Not the style's life belt, which at button size reads as a missing image.
    const QImage shown = help->icon().pixmap(16).toImage();
    EXPECT_NE(shown, help->style()->standardIcon(QStyle::SP_DialogHelpButton).pixmap(16).toImage());
    EXPECT_EQ(shown, help->style()
                         ->standardIcon(QStyle::SP_TitleBarContextHelpButton, nullptr, help)
                         .pixmap(16)
                         .toImage());
    QIcon::setThemeName(theme);
}

}  // namespace
}  // namespace dlu
