// The monkey's plans: what each run of the program sets out to reach,
// beside its random actions.
#include "tests/monkey/Monkey.h"
#include "tests/support/Controls.h"

#include "forms/Davoziv.h"
#include "forms/Main.h"
#include "forms/Options.h"
#include "forms/Progress.h"
#include "tests/monkey/MonkeyInputs.h"
#include "tests/monkey/RunModel.h"
#include "tests/support/ExpectedLayout.h"
#include "tests/support/ExpectedTexts.h"
#include "tests/support/UserInput.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

// A run's plan: how far to push each reply sequence, which ages to type,
// which age to give first and whether to go on to the diagnosis, with which
// choices. Chosen so that over the seeds every limit and every step of the
// diagnosis is reached in a good share of them. A fifth of the runs are
// hasty: straight to the diagnosis, nothing else on the way.
void Monkey::ChoosePlan() {
    // Each first-age step of the diagnosis from both sides; the doubted
    // age's first step more often, as it needs the age kept.
    static const int firstAges[] = {16, 21, 22, 30, 30, 30, 31, 31, 95, 96};
    FPlan = Plan{};
    FPlan.Hasty = Chance(20);
    FPlan.FirstAge = Chance(80) ? firstAges[Pick(std::size(firstAges))] : 10 + Pick(141);
    FPlan.KeepFirstAge = Chance(70);
    FPlan.ToDiagnosis = FPlan.Hasty || Chance(70);
    FPlan.Collection = Pick(3);
    FPlan.Size = Pick(3);
    if (FPlan.Hasty)
        return;
    FPlan.Nags = Chance(35) ? 9 + Pick(3) : Pick(2);
    FPlan.PanelClicks = Chance(35) ? 12 + Pick(4) : Pick(2);
    FPlan.MoveTicks = Chance(35) ? 6 + Pick(3) : Pick(2);
    FPlan.BoundaryAges = 4;
    FPlan.CancelFirst = Chance(30);
}

bool Monkey::PlannedMainStep() {
    const RunModel::Record& r = FModel->Rec();
    const bool named = RunModel::IsNamed(FModel->Name());
    // A target one past a sequence's end asks for one trigger after the last reply.
    const auto wants = [](int target, int count, int last, bool& extra) {
        if (count < std::min(target, last))
            return true;
        return target > last && count == last && !std::exchange(extra, true);
    };
    if (FPlan.BoundaryAges > 0) {
        static const QStringList edges = [] {
            QStringList years{QStringLiteral("-1"), QStringLiteral("151")};
            for (const Expected::AgeRange& range : Expected::AgeRemarks)
                years.append({QString::number(range.Low), QString::number(range.High)});
            return years;
        }();
        --FPlan.BoundaryAges;
        // Typed, an age passes through the texts of its first digits;
        // pasted, it comes straight after whatever the field held.
        if (Chance(50))
            TypeAge(edges[Pick(edges.size())]);
        else
            PasteAge(edges[Pick(edges.size())]);
        return true;
    }
    if (wants(FPlan.Nags, r.NameNagCount, 10, FPlan.NagExtra)) {
        if (named)
            PasteName(Chance(50) ? QString() : QStringLiteral("Не скажу"));
        else
            ClickOk();
        return true;
    }
    if (wants(FPlan.PanelClicks, r.PanelClickCount, 14, FPlan.PanelExtra)) {
        const Expected::Placed panel = Expected::InWindow(Expected::MainLayout, "Panel1");
        ClickMain(QPoint(panel.Left + Pick(panel.Width), panel.Top + Pick(panel.Height)),
                  QStringLiteral("click the status panel"));
        return true;
    }
    if (wants(FPlan.MoveTicks, r.MoveCount, 7, FPlan.MoveExtra)) {
        DragAndWait();
        return true;
    }
    if (!FPlan.ToDiagnosis)
        return false;
    if (!named) {
        static const QStringList names = MonkeyNames();
        PasteName(names[Pick(names.size())]);
        return true;
    }
    // The age typed and OK pressed at once, so that the first age given is
    // the planned one.
    const int age = RunModel::AgeValue(FModel->AgeText());
    if (r.FirstAge == 0)
        TypeAge(QString::number(FPlan.FirstAge));
    else if (r.FirstAge > 21 && FPlan.KeepFirstAge && age != r.FirstAge)
        TypeAge(QString::number(r.FirstAge));
    else if (age <= 21)
        TypeAge(QString::number(22 + Pick(129)));
    ClickOk();
    return true;
}

bool Monkey::PlannedFormStep(TForm* form) {
    if (!FPlan.ToDiagnosis)
        return false;
    if (form == Form2 && !FModel->DiagnosisState()) {
        const bool cancel = std::exchange(FPlan.CancelFirst, false);
        QAbstractButton* button = Control<TButton>(Form2, cancel ? "Button2" : "Button1");
        Note(QStringLiteral("%1: click \"%2\"").arg(form->windowTitle(), button->text()));
        FModel->PressButton(button->objectName());
        ClickAt(button);
        return true;
    }
    if (form == Form3) {
        for (const auto& [list, target, now] :
             {std::tuple{"ComboBox1", FPlan.Collection, FModel->Collection()},
              std::tuple{"ComboBox2", FPlan.Size, FModel->Size()}}) {
            if (target == now)
                continue;
            QComboBox* combo = Control<TComboBox>(Form3, list);
            const bool down = target > now;
            Note(QStringLiteral("%1: %2 in %3")
                     .arg(form->windowTitle(), down ? QStringLiteral("Down") : QStringLiteral("Up"),
                          combo->objectName()));
            FModel->ListKey(combo->objectName(), down);
            combo->setFocus(Qt::TabFocusReason);
            QTest::keyClick(combo, down ? Qt::Key_Down : Qt::Key_Up);
            return true;
        }
        Note(QStringLiteral("%1: click \"OK\"").arg(form->windowTitle()));
        FModel->PressButton(QStringLiteral("BitBtn1"));
        ClickAt(Control<TBitBtn>(Form3, "BitBtn1"));
        return true;
    }
    if (form == Form4) {
        Note(QStringLiteral("unpacking timer ticks"));
        FModel->UnpackingTick();
        emit Control<TTimer>(Form4, "Timer1")->OnTimer();
        return true;
    }
    return false;
}
