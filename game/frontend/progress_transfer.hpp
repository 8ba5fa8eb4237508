#pragma once
// ProgressTransfer: the settings' EXPORT SAVE and IMPORT SAVE. Export hands the whole progress to the
// player as one file (the desktop writes it into its data folder, a browser downloads it) and says
// where it went. Import takes a file from the player, checks it whole first and refuses a bad one,
// saying why, with the progress untouched; a good one waits on a confirm panel showing what it holds
// against what the player has now, and replaces the progress only when the player agrees. Every
// outcome is told in a toast.

#include <string_view>

#include "platform/core/behaviour.hpp"
#include "platform/services/services.hpp"
#include "platform/store/store_file.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class ProgressTransfer : public Behaviour {
public:
    static constexpr std::string_view kClassName = "ProgressTransfer";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<ProgressTransfer>& c);

    /// The panel that asks before an import replaces the progress (scene data).
    Ref<Object> ConfirmPanel;
    /// On the panel: what the file holds and what the player has now.
    Ref<Text> ConfirmNote;

    void ExportSave();
    void ImportSave();
    /// The player agreed: the checked file replaces the progress.
    void ReplaceProgress();
    /// The player kept the progress: the file is forgotten.
    void KeepProgress();

private:
    void fileTaken(FileOutcome file);
    StoreEntries m_pending; ///< the checked file waiting on the confirm panel
    bool m_waiting = false;
};

} // namespace rd
