/*
 * Opens the modal competitor editor on a copy and writes an accepted copy back into the current
 * half, either over an existing entry or as a new one. Both entry points configure the form, fill
 * its Rules before exec, store after OK, and pass on the follow-up requests only once the store
 * has succeeded. Any other ending returns an outcome with Accepted false.
 */
#include "entries/windows/EditCompHandOver.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/model/EditCompStore.h"
#include "entries/windows/EditCompForm.h"

namespace pistora {

namespace {

const char *const Module = "EditComp";

void Configure(TEditCompForm &form, const EditCompOptions &options)
{
    form.CanContinueEditing = options.CanContinueEditing;
    form.CanEditTimeOfDay = options.CanEditTimeOfDay;
    form.ShowAuditTrail = options.ShowAuditTrail;
}

void TakeRequests(EditCompOutcome &outcome, const EditCompRules &rules)
{
    outcome.WantNext = rules.WantNext;
    outcome.WantPrevious = rules.WantPrevious;
    outcome.WantInsertNext = rules.WantInsertNext;
    outcome.WantTODEdit = rules.WantTODEdit;
}

} // namespace

EditCompOutcome EditCompetitorAt(int position, const EditCompOptions &options, QWidget *parent)
{
    return Guarded(Module, 601, EditCompOutcome(), [&] {
        EditCompOutcome outcome;
        SexType &half = CurrentHalf();
        const bool listed = position >= 1 && position <= half.NumberComps;
        // The range test must come before the Bib lookup, since it keeps the index inside the
        // array. A slot without a bib counts as empty and is refused.
        const bool forerunner = position >= LowestForerunnerSlot && position <= MaxCompetitors &&
                                !half.Comp[position].Bib.isEmpty();
        if (!listed && !forerunner)
            return outcome;
        // Taken by value before exec, because the store compares against the competitor as it was
        // when editing began; a reference would follow changes made meanwhile.
        const CompetitorType original = half.Comp[position];
        TEditCompForm form(parent);
        Configure(form, options);
        form.Rules.EditComp = original;
        form.Rules.EditWho = position;
        if (form.exec() != QDialog::Accepted)
            return outcome;
        // The list may have been reshaped while the editor was open: take the current half again.
        const EditStoreResult stored = StoreEditedCompetitor(CurrentHalf(), position, original, form.Rules.EditComp);
        if (const QString message = MergeMessage(stored); !message.isEmpty())
            ThePrompts().showMessage(message, stored.Stored ? PromptKind::Information : PromptKind::Warning);
        // Acceptance follows the store, not the OK button: after OK with a failed store, Accepted
        // and every request flag stay false.
        outcome.Accepted = stored.Stored;
        outcome.Position = stored.Position;
        if (stored.Stored)
            TakeRequests(outcome, form.Rules);
        return outcome;
    });
}

EditCompOutcome InsertCompetitorAfter(int row, const EditCompOptions &options, QWidget *parent)
{
    return Guarded(Module, 602, EditCompOutcome(), [&] {
        EditCompOutcome outcome;
        // Checked before the editor opens, so nobody fills in a competitor that cannot be added.
        // With a limit of 500, 499 entries pass and 500 are refused.
        if (CurrentHalf().NumberComps >= MaxCompetitors) {
            ThePrompts().error(QStringLiteral("Cannot have more than ") + QString::number(MaxCompetitors) +
                               QStringLiteral(" competitors"));
            return outcome;
        }
        TEditCompForm form(parent);
        Configure(form, options);
        form.Rules.ClearEditComp();
        if (form.exec() != QDialog::Accepted)
            return outcome;
        int position = 0;
        if (!StoreNewCompetitor(CurrentHalf(), row, form.Rules.EditComp, position))
            return outcome;
        outcome.Accepted = true;
        outcome.Position = position;
        TakeRequests(outcome, form.Rules);
        return outcome;
    });
}

} // namespace pistora
