#pragma once
// The main frame's file commands: New, Open, Save, Save As and the questions
// asked before the window closes, with the save-changes prompt they share.
// The window layer supplies the questions, the file dialogs and the window
// handling through FileCommandsUi; everything else is decided here.

#include <optional>
#include <string>

#include "app/data_file.h"
#include "app/recent_files.h"
#include "model/message.h"
#include "model/radio_data.h"

namespace dlu {

// A chosen data file name, with its extension, must be shorter than this.
constexpr size_t kMaxFileNameLength = 37;

constexpr uint32_t kTextSaveChanges = 10008001;  // "<<x>>" = file name
constexpr uint32_t kTextNameTooLong = 10008005;  // "<<x>>" = "32"
constexpr uint32_t kTextOverwrite = 10008006;    // "<<x>>" = file name
constexpr uint32_t kTextNewImage = 10008007;
constexpr uint32_t kTextExit = 10008008;
constexpr uint32_t kTextUntitled = 10001023;
constexpr uint32_t kTextDataFileFilter = 10001032;
constexpr uint32_t kCaptionConfirm = 10001031;

class FileCommandsUi {
  public:
    virtual ~FileCommandsUi() = default;
    // Shows a message box and returns the answer (MsgAnswer).
    virtual int ask(const Message& message) = 0;
    // The file dialogs; nullopt when the user cancels. `folder` ends with a
    // separator. The save dialog asks its own overwrite question.
    virtual std::optional<std::string> chooseOpenFile(const std::string& folder) = 0;
    virtual std::optional<std::string> chooseSaveFile(const std::string& folder,
                                                      const std::string& name) = 0;
    // Gives up the keyboard focus so that a pending edit is committed.
    virtual void commitPendingEdit() = 0;
    virtual void closeAllWindows() = 0;
    // Closes all windows, updates the title and reopens the channel window.
    virtual void resetWindows() = 0;
    virtual void updateTitle() = 0;
};

class FileCommands {
  public:
    FileCommands(CRadioData& data, CFileInfo& file, FileCommandsUi& ui);

    // Before New, Open, Read, Import and closing: true when the caller may go
    // on and replace the image. Yes runs Save As; a Save As that is cancelled
    // or fails stops the caller just like Cancel, so an unsaved image is
    // never dropped.
    bool saveChangesPrompt();

    bool newImage();
    bool open();
    // A file of the recent list: like Open without the dialog. A file that
    // is gone is offered for removal from the list.
    bool openRecent(const std::string& path);
    // A file named on the command line: like Open without the dialog.
    bool openNamed(const std::string& path);
    bool save();
    bool saveAs();
    // The close request of the main window (and Exit): true when it may close.
    bool confirmClose();

    // Files opened or saved go to the top of this list (none by default).
    void setRecentFiles(RecentFiles* recent) { recent_ = recent; }
    // After a read, an Open or a memory map edit: a channel map that does not
    // hold together is reported (unless `problemsShown`) and its repair
    // offered; nothing is rewritten unasked. True when it was repaired.
    bool offerChannelMapRepair(bool problemsShown);

    // Replaces the image while the windows close: their lost-focus commits
    // must not reach the new image.
    template <typename F>
    void replaceImage(F&& replace) {
        data_.setRefuseEdits(true);
        replace();
        ui_.closeAllWindows();
        data_.setRefuseEdits(false);
    }

  private:
    int ask(uint32_t textId, uint32_t captionId, unsigned style, const std::string& x = {});
    void showFileMessage();
    bool openChosen(const std::string& path);
    void remember();
    // A file that should carry the data file password but cannot goes out
    // only when the user says so.
    bool unstampedSaveAccepted();

    CRadioData& data_;
    CFileInfo& file_;
    FileCommandsUi& ui_;
    RecentFiles* recent_ = nullptr;
};

}  // namespace dlu
