#pragma once

#include "logic/RunState.h"
#include "logic/UserAnswers.h"

#include <string>
#include <vector>

// What the offer window's rules may read and do, and nothing more: the user's
// answers, which the main and the options windows hold, the dialogs the offer
// opens and its turn into the diagnosis. The real window implements it over
// its controls and the windows it opens; tests implement it with a recorder.
class TOfferWindowOps : public TNameAndAge, public TPictureChoice {
public:
    virtual ~TOfferWindowOps() = default;

    virtual void ShowOptionsModal() = 0;   // returns once the options dialog has closed
    virtual void ShowUnpackingModal() = 0; // returns once the unpacking has closed itself
    virtual void ShowAboutModal() = 0;
    // Hides the offer and shows the memo, "О программе" and "Выход" under the
    // diagnosis caption.
    virtual void ShowDiagnosisState() = 0;
    // Adds the lines after the memo's own and opens the memo on its first line.
    virtual void AppendToMemo(const std::vector<std::string>& lines) = 0;
};

// The offer window's events, each named after the handler that runs it.
namespace OfferRules {
void FormCreate(TRunState& state, TOfferWindowOps& window);
void Button1Click(TRunState& state, TOfferWindowOps& window); // "Просмотреть"
void Button2Click(TRunState& state, TOfferWindowOps& window); // "Отменить"
void BitBtn1Click(TRunState& state, TOfferWindowOps& window); // "О программе"
} // namespace OfferRules
