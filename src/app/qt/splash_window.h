#pragma once
// The splash window: the product's name, version and maker over a drawn
// picture. It never keeps the technician from the main window: it closes at
// the first key or mouse press anywhere in the application, as soon as the
// main window is on the screen with its first editing window open, and at
// the latest five seconds after it was shown.

#include <QPointer>
#include <QWidget>

namespace dlu {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    SplashWindow();
    void showCentred();
    // Start-up is done: the splash goes once `mainWindow` is exposed (at once
    // if it already is).
    void closeWhenShown(QWidget* mainWindow);

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mainWindowExposed() const;

    QPointer<QWidget> mainWindow_;
};

}  // namespace dlu
