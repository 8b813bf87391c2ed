#pragma once
// The main frame: menu bar, toolbar, status bar, tree bar, the MDI area that
// hosts the editing windows, and the command table every command goes
// through.

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data_file.h"
#include "app/file_commands.h"
#include "app/memory_map.h"
#include "app/recent_files.h"
#include "exchange/channel_exchange.h"
#include "forms/form_definition.h"
#include "forms/window_host.h"
#include "i18n/menu_texts.h"
#include "model/edit_history.h"
#include "print/print_plan.h"

class QMdiArea;
class QMdiSubWindow;
class QLabel;
class QDockWidget;
class QTreeWidget;
class QTimer;
class QMenu;
class QPrinter;
class QAction;

namespace dlu {

// Edit > Undo and Redo: commands of the program's own.
constexpr int kCmdUndo = 39101;
constexpr int kCmdRedo = 39102;

class CRadioData;
class CRadioLink;
class CRadioTransfer;
class SerialDevice;
class SettingsStore;

// The setting (section "Backup") that shows Load Firmware in the Tools menu.
constexpr const char* kServiceCommandsSetting = "ServiceCommands";

struct AppState {
    bool serviceFlag = false;   // "firm" on the command line
    std::string programFolder;  // the executable's folder
    std::string dataFolder;     // folder of the current data file
    std::string fileName;       // current data file name
    int comPort = 1;
    std::string portPath;            // a device path, where the platform names ports by path
    CRadioLink* link = nullptr;      // the program's one radio link
    SerialDevice* device = nullptr;  // the port under it
};

class CMainFrame : public QMainWindow, public WindowHost {
    Q_OBJECT
  public:
    CMainFrame(CRadioData& data, SettingsStore& settings, AppState& state,
               QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Commands: every menu entry, accelerator, toolbar button and tree item
    // ends here.
    using Handler = std::function<void()>;
    void addCommand(int id, Handler handler);
    bool hasCommand(int id) const { return commands_.count(id) != 0; }
    void runCommand(int id) override;

    // Editing windows: one per kind, created by the factory on first use.
    using WindowFactory = std::function<QWidget*(WindowHost&, CRadioData&)>;
    void addWindowKind(int commandId, WindowFactory factory);
    // A registered form: its window kind, and its commands routed to the
    // active window that answers them (else the first open one that does).
    void addForm(const FormRegistration& form);
    QMdiSubWindow* findWindow(int commandId) const;

    // WindowHost.
    FormBinder* findForm(int command) override;
    void openWindow(int command) override { runCommand(command); }
    void imageChanged(const ImageChange& change, const FormBinder* from) override;
    void editCommitted(const FormBinder& form, int item) override;
    void statusNote(const std::string& text) override;
    // Undo and redo of the edits since the image was last replaced.
    EditHistory& editHistory() { return history_; }
    void undo();
    void redo();
    void closeAllWindows();
    void resetWindows();
    // Reset windows, but the edit history stays: the image was changed, not replaced.
    void reopenWindows();
    void refreshAllWindows();  // the image changed outside a window
    // An edit made outside the windows (the comparison's copies): one undo step.
    void recordEdit(const std::string& name) { recordStep(name); }
    // After a radio read or a memory map edit: report a channel map that does
    // not hold together and offer to repair it.
    void offerChannelMapRepair(bool problemsShown);

    void updateTitle();
    void rebuildMenus();
    // The data files opened or saved last, as File menu entries.
    RecentFiles& recentFiles() { return *recent_; }
    // The status bar: the port, and the radio and time of the last transfer.
    QLabel* portLabel() const { return portLabel_; }
    QLabel* transferLabel() const { return transferLabel_; }
    // The idle update of the one-second timer: status bar and modified mark.
    void updateStatus();
    CRadioData& data() { return data_; }
    AppState& state() { return state_; }
    SettingsStore& settings() { return settings_; }
    QMdiArea* mdiArea() const { return mdi_; }

    // The data file of the image and the file commands working on it.
    CFileInfo& fileInfo() { return *fileInfo_; }
    FileCommands& fileCommands() { return *fileCommands_; }
    // Tests answer the file dialogs here: (save?, folder, proposed name) -> path.
    std::function<std::optional<std::string>(bool, const std::string&, const std::string&)>
        fileDialogHook;

    // Tests answer the export and import file dialogs here: (dialog, folder) -> path.
    std::function<std::optional<std::string>(const FileDialogRequest&, const std::string&)>
        exchangeDialogHook;

    // Asked before the window closes; by default the exit question and the
    // save-changes prompt.
    std::function<bool()> confirmClose;

    // Help: the topic of a context in the help window.
    void showHelp(int context) override;
    // The language change from the Language dialog.
    bool changeLanguage(const std::string& languageName);
    // Read Data from Radio / Write Data to Radio.
    void runTransfer(int direction);
    // File > Export and File > Import of the channel list.
    void exportChannelList();
    void importChannelList();
    void importChannelCsvList(const std::string& path);
    // Tools > Transceiver Information.
    void showTransceiverInfo();

  signals:
    void imageReplaced();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void installAccelerators();
    void installFileCommands();
    void installDialogCommands();
    void storePlacement();
    void installWindowCommands();
    bool commandAvailable(int id) const;
    void fillMenu(QMenu* menu, const std::vector<MenuItem>& items);
    void buildToolBar();
    void buildTreeBar();
    void rebuildTree();
    void addRecentFileEntries(QMenu* fileMenu);
    void addFleetWriteEntry(QMenu* menu);
    // Setup > Service Commands: shows Load Firmware without the "firm" word.
    void addServiceCommandsEntry(QMenu* menu);
    bool serviceCommandsSetting() const;
    // The load log lies beside the read backups, in the data folder.
    std::string flashLogFolder() const;
    void addCompareEntries(QMenu* menu);
    void addUndoEntries(QMenu* editMenu);
    // `stopped`: a write the user stopped part-way.
    void noteTransfer(const CRadioTransfer& transfer, bool stopped = false);
    // Sizes an editing window to its contents: on opening, and whenever its
    // contents no longer fit.
    void fitSubWindow(QMdiSubWindow* sub, bool opening);
    std::optional<std::string> chooseExchangeFile(const FileDialogRequest& request);
    // An edit that ended outside the windows' controls (a dialog, a command)
    // becomes a step named after the command or the active window.
    void recordStep(const std::string& name);
    std::string commandStepName(int command) const;
    void updateUndoEntries();
    void afterHistoryStep(const Identity& before);

    CRadioData& data_;
    SettingsStore& settings_;
    AppState& state_;
    QMdiArea* mdi_ = nullptr;
    QLabel* portLabel_ = nullptr;
    QLabel* transferLabel_ = nullptr;
    QDockWidget* treeDock_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QTimer* idleTimer_ = nullptr;
    std::map<int, Handler> commands_;
    std::map<int, WindowFactory> windowKinds_;
    std::vector<FormRegistration> forms_;  // in registration order
    std::map<int, QMdiSubWindow*> openWindows_;
    bool closingAll_ = false;
    std::unique_ptr<CFileInfo> fileInfo_;
    std::unique_ptr<FileCommandsUi> fileUi_;
    std::unique_ptr<FileCommands> fileCommands_;
    std::unique_ptr<RecentFiles> recent_;
    EditHistory history_;
    QAction* undoEntry_ = nullptr;  // the Edit menu's entries, rebuilt with the menus
    QAction* redoEntry_ = nullptr;
    MemoryMapState memoryMap_;  // the memory map's address, view and clipboard for the run
    // The Printout List's remembered choice and the printer every job of
    // the run shares (its setup stays).
    print::Selection printSelection_;
    QString printFileName() const;
    std::unique_ptr<QPrinter> printer_;
    bool printListOpen_ = false;
    QPrinter& printer();

  public:
    const print::Selection& printSelection() const { return printSelection_; }
};

}  // namespace dlu
