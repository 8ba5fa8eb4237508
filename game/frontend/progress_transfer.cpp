/*
 * Progress leaves and enters the store as one file. Export builds the file from the store and
 * hands it over in one call. Import runs in stages: ImportSave asks for a file, fileTaken checks
 * it and parks its entries in m_pending, and the player's answer ends in ReplaceProgress or
 * KeepProgress. Of these steps only ReplaceProgress changes the store.
 */
#include "game/frontend/progress_transfer.hpp"

#include "game/progress/progress_file.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/services/services.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

void ProgressTransfer::describe(ClassBuilder<ProgressTransfer>& c) {
    c.field("ConfirmPanel", &ProgressTransfer::ConfirmPanel)
        .field("ConfirmNote", &ProgressTransfer::ConfirmNote)
        .action("ExportSave", &ProgressTransfer::ExportSave)
        .action("ImportSave", &ProgressTransfer::ImportSave)
        .action("ReplaceProgress", &ProgressTransfer::ReplaceProgress)
        .action("KeepProgress", &ProgressTransfer::KeepProgress);
}

void ProgressTransfer::ExportSave() {
    const FileOutcome out = services().exportFile(progress::kFileName, progress::exportProgress(store()));
    toast(out.ok ? out.message : "Export failed: " + out.message);
}

void ProgressTransfer::ImportSave() {
    // The file may come frames later (a browser's picker); by then this screen may be gone.
    Ref<ProgressTransfer> self = object().refTo(this);
    services().importFile(progress::kFileName, [self](FileOutcome file) {
        if (ProgressTransfer* me = self.get()) me->fileTaken(std::move(file));
    });
}

void ProgressTransfer::fileTaken(FileOutcome file) {
    if (!file.ok) {
        toast(file.message);
        return;
    }
    StoreEntries entries;
    // The check returns the reason for a refusal, or an empty string for a good file, so entries
    // is used only past this point.
    if (std::string wrong = progress::checkProgressFile(file.bytes, entries); !wrong.empty()) {
        toast("Import refused: " + wrong + "; your progress is unchanged");
        return;
    }
    if (ConfirmNote)
        ConfirmNote->setText("The file: " + progress::describeProgress(entries) + ".\nNow: " +
                             progress::describeProgress([this](std::string_view key) { return store().ReadInt(key); }) +
                             ".");
    // A second import before the player answers replaces the file that was waiting.
    m_pending = std::move(entries);
    m_waiting = true;
    if (ConfirmPanel) ConfirmPanel->setActive(true);
}

void ProgressTransfer::ReplaceProgress() {
    // Without a checked file waiting, going on would hand ReplaceAll an empty m_pending.
    if (!m_waiting) return;
    store().ReplaceAll(m_pending);
    m_pending.clear();
    m_waiting = false;
    if (ConfirmPanel) ConfirmPanel->setActive(false);
    toast("Progress imported");
}

void ProgressTransfer::KeepProgress() {
    m_pending.clear();
    m_waiting = false;
    if (ConfirmPanel) ConfirmPanel->setActive(false);
}

} // namespace rd
