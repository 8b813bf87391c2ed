#pragma once
// The main frame: menu bar, toolbar, status bar, tree bar, the MDI area that
// hosts the editing windows, and the command table every command goes
// through.

#include <QMainWindow>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "i18n/menu_texts.h"

class QMdiArea;
class QMdiSubWindow;
class QLabel;
class QDockWidget;
class QTreeWidget;
class QTimer;
class QMenu;

namespace dlu {

class CRadioData;
class SettingsStore;

struct AppState {
    bool serviceFlag = false;    // "firm" on the command line
    std::string programFolder;   // the executable's folder
    std::string dataFolder;      // folder of the current data file
    std::string fileName;        // current data file name
    int comPort = 1;
    std::string portPath;        // a device path, where the platform names ports by path
};

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    CMainFrame(CRadioData& data, SettingsStore& settings, AppState& state, QWidget* parent = nullptr);

    // Commands: every menu entry, accelerator, toolbar button and tree item
    // ends here.
    using Handler = std::function<void()>;
    void addCommand(int id, Handler handler);
    bool hasCommand(int id) const { return commands_.count(id) != 0; }
    void runCommand(int id);

    // Editing windows: one per kind, created by the factory on first use.
    using WindowFactory = std::function<QWidget*(CMainFrame&)>;
    void addWindowKind(int commandId, WindowFactory factory);
    QMdiSubWindow* findWindow(int commandId) const;
    void closeAllWindows();
    void resetWindows();
    void refreshAllWindows();  // the image changed outside a window

    void updateTitle();
    void rebuildMenus();
    CRadioData& data() { return data_; }
    AppState& state() { return state_; }
    SettingsStore& settings() { return settings_; }
    QMdiArea* mdiArea() const { return mdi_; }

    // Asked before the window closes (confirmation and the save prompt).
    std::function<bool()> confirmClose;

signals:
    void imageReplaced();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void installAccelerators();
    void installWindowCommands();
    bool commandAvailable(int id) const;
    void fillMenu(QMenu* menu, const std::vector<MenuItem>& items);
    void buildToolBar();
    void buildTreeBar();
    void rebuildTree();
    void updateStatus();

    CRadioData& data_;
    SettingsStore& settings_;
    AppState& state_;
    QMdiArea* mdi_ = nullptr;
    QLabel* portLabel_ = nullptr;
    QDockWidget* treeDock_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QTimer* idleTimer_ = nullptr;
    std::map<int, Handler> commands_;
    std::map<int, WindowFactory> windowKinds_;
    std::map<int, QMdiSubWindow*> openWindows_;
    bool closingAll_ = false;
};

}  // namespace dlu
