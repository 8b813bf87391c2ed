/*
 * The main frame's file commands (new, open, save, save as, close) run between the image, the
 * file-information object and the window layer. Each command asks the user through the UI and lets
 * CFileInfo read or write. On success it marks the image saved, adds the path to the recent list
 * and refreshes the title or windows. New, open and close first offer to save unsaved changes, and
 * a failed CFileInfo call leaves its message to be shown here.
 */
#include "app/file_commands.h"

#include "app/security_lock.h"
#include "model/channels.h"
#include "model/own_texts.h"
#include "model/text_source.h"

namespace dlu {

FileCommands::FileCommands(CRadioData& data, CFileInfo& file, FileCommandsUi& ui)
    : data_(data), file_(file), ui_(ui) {}

int FileCommands::ask(uint32_t textId, uint32_t captionId, unsigned style, const std::string& x) {
    Message m;
    m.set(textId, captionId, style);
    m.x = x;
    return ui_.ask(m);
}

bool FileCommands::unstampedSaveAccepted() {
    // Only a Yes lets a save go out without the password stamp when the stamp is unavailable this
    // run.
    return !file_.stampUnavailable() || ui_.ask(saveUnstampedQuestion()) == kAnswerYes;
}

void FileCommands::showFileMessage() {
    if (!file_.message.empty()) ui_.ask(file_.message);
}

bool FileCommands::saveChangesPrompt() {
    // Committing the field being typed first makes it count in the comparison with the saved
    // image.
    ui_.commitPendingEdit();
    if (data_.compareWithSaved() == 0) return true;
    switch (ask(kTextSaveChanges, 0, kMsgYesNoCancel | kMsgIconWarning, file_.fileName())) {
        case kAnswerYes:
            // Yes goes through Save As, so a failed or cancelled save stops the caller's command
            // as Cancel does.
            return saveAs();
        case kAnswerNo:
            return true;
        default:
            return false;
    }
}

bool FileCommands::newImage() {
    // Unsaved changes are dealt with first: the question after it is about
    // the model's default data, which the changes would otherwise hide.
    if (!saveChangesPrompt()) return false;
    if (ask(kTextNewImage, kCaptionWarning, kMsgOkCancel | kMsgIconWarning | kMsgDefault2) !=
        kAnswerOk)
        return false;
    replaceImage([this] { data_.renewImage(1); });
    file_.setFileName(tx(kTextUntitled));
    ui_.resetWindows();
    // Marked saved after the reset so that fresh defaults are not reported as unsaved changes.
    data_.markSaved();
    return true;
}

bool FileCommands::open() {
    if (!saveChangesPrompt()) return false;
    std::optional<std::string> path = ui_.chooseOpenFile(file_.folder());
    if (!path) return false;
    return openChosen(*path);
}

bool FileCommands::openRecent(const std::string& path) {
    // A missing recent file only offers its removal from the list; the image is not touched.
    if (!file_.fileExists(path)) {
        Message m;
        m.set(kOwnRecentFileMissing, kCaptionConfirm, kMsgYesNo | kMsgIconQuestion);
        m.x = path;
        if (ui_.ask(m) == kAnswerYes && recent_) recent_->remove(path);
        return false;
    }
    if (!saveChangesPrompt()) return false;
    return openChosen(path);
}

bool FileCommands::openNamed(const std::string& path) {
    if (!saveChangesPrompt()) return false;
    return openChosen(path);
}

void FileCommands::remember() {
    if (recent_) recent_->add(file_.fullPath());
}

bool FileCommands::openChosen(const std::string& path) {
    // A refused file leaves the image and its windows as they were.
    data_.setRefuseEdits(true);
    int result = file_.openFile(path);
    // Windows close while edits are still refused, so none of them can change the image just
    // loaded.
    if (result == kReadLoaded) ui_.closeAllWindows();
    data_.setRefuseEdits(false);
    if (result == kReadLoaded) {
        data_.markSaved();
        remember();
        if (!file_.warning.empty()) ui_.ask(file_.warning);
        // Asked before the windows open again, so that they show the map as
        // the answer left it; a repair is a change to save.
        offerChannelMapRepair(false);
        ui_.resetWindows();
        return true;
    }
    // A cancelled read shows nothing; only a refusal has a message.
    if (result == kReadRefused) ui_.ask(file_.message);
    ui_.updateTitle();
    return false;
}

// Returns true only when the map was repaired; with problemsShown the question leaves out the
// report.
bool FileCommands::offerChannelMapRepair(bool problemsShown) {
    const MapReport report = checkChannelMap(data_);
    if (report.ok()) return false;
    Message question;
    question.set(kOwnMapRepairQuestion, 0, kMsgYesNo | kMsgIconWarning);
    if (!problemsShown) question.x = describeMapReport(report) + "\n";
    if (ui_.ask(question) != kAnswerYes) return false;
    repairChannelMap(data_);
    return true;
}

bool FileCommands::save() {
    ui_.commitPendingEdit();
    if (!unstampedSaveAccepted()) return false;
    // The overwrite question comes whenever the target exists, including the file the image came
    // from.
    if (file_.fileExists(file_.fullPath()) &&
        ask(kTextOverwrite, kCaptionWarning, kMsgOkCancel | kMsgIconWarning | kMsgDefault2,
            file_.fileName()) != kAnswerOk)
        return false;
    if (!file_.write()) {
        showFileMessage();
        return false;
    }
    data_.markSaved();
    remember();
    ui_.updateTitle();
    return true;
}

bool FileCommands::saveAs() {
    ui_.commitPendingEdit();
    if (!unstampedSaveAccepted()) return false;
    std::string name = file_.fileName();
    for (;;) {
        std::optional<std::string> path = ui_.chooseSaveFile(file_.folder(), name);
        if (!path) return false;
        size_t slash = path->find_last_of('/');
        std::string chosen = slash == std::string::npos ? *path : path->substr(slash + 1);
        // A name that is too long brings an error and reopens the dialog with that name, so the
        // user can shorten it.
        if (chosen.size() < kMaxFileNameLength) {
            if (!file_.saveAs(*path)) {
                showFileMessage();
                ui_.updateTitle();
                return false;
            }
            data_.markSaved();
            remember();
            ui_.updateTitle();
            return true;
        }
        ask(kTextNameTooLong, kCaptionError, kMsgOk | kMsgIconStop,
            std::to_string(kMaxFileNameLength - 5));
        name = chosen;
    }
}

bool FileCommands::confirmClose() {
    // The exit is confirmed before unsaved changes are offered for saving.
    if (ask(kTextExit, kCaptionConfirm, kMsgOkCancel | kMsgIconQuestion) != kAnswerOk) return false;
    return saveChangesPrompt();
}

}  // namespace dlu
