#pragma once
// The splash window: the product's name, version and maker over a drawn
// picture. It closes after five seconds or at the first key or mouse press
// anywhere in the application.

#include <QWidget>

namespace dlu {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    SplashWindow();
    void showCentred();

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace dlu
