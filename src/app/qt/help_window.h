#pragma once
// The program's help viewer: the HTML help files named by the language file,
// shown in a browser window at the topic of a help context.

#include <functional>
#include <QTextBrowser>

class QDialog;
class QLineEdit;
class QIcon;
class QDialogButtonBox;

namespace dlu {

class HelpWindow : public QTextBrowser {
    Q_OBJECT
  public:
    static HelpWindow& instance();
    // The topic of `context` (an anchor named by the number) in the file the
    // context belongs to; a context without a topic opens the contents.
    // Contexts 0 and -1 show nothing.
    void showContext(int context);
    // The first page of the main help file.
    void showContents();
    void closeHelp();
    // The topic shown last ("" for the contents page), for tests.
    QString currentTopic() const { return topic_; }
    // The search box above the text: Enter finds the next place that holds
    // its words, from the top again after the last one.
    QLineEdit* searchBox() const { return search_; }
    bool findNext(const QString& words);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    HelpWindow();
    bool showFile(const QString& path, const QString& anchor);
    QString topic_;
    QLineEdit* search_ = nullptr;
};

// The icon of Help buttons: the icon theme's help icon, or where the theme
// has none (a bare X server) the style's question mark.
QIcon helpIcon(const QWidget* widget);

// A dialog's Help button and F1: both open `context`.
void addHelpButton(QDialog* dialog, QDialogButtonBox* buttons, int context);
// The same with the context asked for at the moment, e.g. that of the
// focused control (the button then never takes the focus).
void addHelpButton(QDialog* dialog, QDialogButtonBox* buttons, std::function<int()> context);
void addHelpKey(QWidget* widget, int context);

}  // namespace dlu
