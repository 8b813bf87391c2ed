/*
 * Draws a fixed 438 by 270 frameless splash with a vertical gradient, quarter-circle arcs and
 * centred and right-aligned texts, and decides when it goes away. An event filter installed on the
 * application closes it on any key or mouse press, and, once closeWhenShown has named the main
 * window, on that window's expose. showCentred adds a five-second timer. Closing deletes the
 * widget, and mainWindow_ is a QPointer, so a destroyed main window reads as null.
 */
#include "app/qt/splash_window.h"

#include <QApplication>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "app/splash_colours.h"
#include "model/product.h"
#include "platform/qt/message_box.h"

namespace dlu {

namespace {
QColor qColour(Rgb c) {
    return QColor(c.r, c.g, c.b);
}
}  // namespace

SplashWindow::SplashWindow() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    // The splash deletes itself on whichever close comes first, so holders must keep it in a
    // QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(438, 270);
    // A filter on qApp sees the events of every object in the application, so a press anywhere
    // closes the splash; Qt removes the filter when this object is destroyed.
    qApp->installEventFilter(this);
}

void SplashWindow::showCentred() {
    // Centres on the primary screen's full geometry; with no primary screen, the window system
    // places it.
    if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
    show();
    // The timer is bound to this widget, so it is dropped if the splash has already closed and
    // been deleted.
    QTimer::singleShot(5000, this, &QWidget::close);
}

void SplashWindow::closeWhenShown(QWidget* mainWindow) {
    mainWindow_ = mainWindow;
    // A window that is already exposed sends no further Expose event, so the check must also run
    // here.
    if (mainWindowExposed()) close();
}

bool SplashWindow::mainWindowExposed() const {
    // windowHandle is null until the main window has a native window, so exposure is asked only
    // when a handle exists.
    return mainWindow_ && mainWindow_->windowHandle() && mainWindow_->windowHandle()->isExposed();
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const SplashColours& colours = kSplashColours;
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, qColour(colours.skyTop));
    sky.setColorAt(1, qColour(colours.skyBottom));
    p.fillRect(rect(), sky);
    // A stylised radio wave behind the texts.
    p.setPen(QPen(qColour(colours.waves), 2));
    // Five arcs with radii 30, 60, 90, 120 and 150, all centred at (40, 200). Angles are in
    // sixteenths of a degree, so 90 * 16 draws a quarter circle from 0 to 90 degrees.
    for (int r = 30; r <= 150; r += 30) p.drawArc(QRect(40 - r, 200 - r, 2 * r, 2 * r), 0, 90 * 16);
    p.setPen(qColour(colours.frame));
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    p.setPen(qColour(colours.text));
    auto font = [](int pixels) {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(pixels);
        f.setWeight(QFont::Medium);
        return f;
    };
    auto centred = [&](int y, int size, const QString& text) {
        p.setFont(font(size));
        // Each text sits in a full-width strip whose bottom is 6 pixels below y. For example, y
        // 107 and size 20 give a strip from y 87 that is 26 pixels high.
        p.drawText(QRect(0, y - size, width(), size + 6), Qt::AlignHCenter | Qt::AlignBottom, text);
    };
    auto right = [&](int y, const QString& text) {
        p.setFont(font(15));
        // Right-aligned texts end at x 410, 28 pixels short of the 438-pixel width.
        p.drawText(QRect(0, y - 15, 410, 21), Qt::AlignRight | Qt::AlignBottom, text);
    };
    centred(107, 20, "DLU-310R " + displayText(10002001));
    centred(130, 17, displayText(10002002));
    right(195, displayText(10002003) + " " + QString::fromUtf8(kProgramVersion));
    right(208, displayText(10002005));
    right(221, displayText(10002009));
    right(247, displayText(10002011));
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) {
        // The close waits for the next event-loop pass, so the widget is not deleted while the
        // event is still being delivered. Returning false lets the press reach its target as well.
        QTimer::singleShot(0, this, &QWidget::close);
    } else if (event->type() == QEvent::Expose && mainWindow_ &&
               watched == mainWindow_->windowHandle()) {
        // The main window came onto the screen after start-up finished.
        QTimer::singleShot(0, this, [this] {
            if (mainWindowExposed()) close();
        });
    }
    return false;
}

}  // namespace dlu
