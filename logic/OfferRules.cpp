#include "logic/OfferRules.h"

#include "logic/Diagnosis.h"

namespace OfferRules {

void FormCreate(TRunState& state, TOfferWindowOps& /*window*/) {
    state.CancelPressed = false;
}

void Button1Click(TRunState& state, TOfferWindowOps& window) {
    window.ShowOptionsModal();
    window.ShowUnpackingModal();
    window.ShowDiagnosisState();
    // The main window's OK rule ends the program on this once the offer closes.
    state.DiagnosisShown = true;
    // The answers as they are now: the options dialog has only just closed.
    window.AppendToMemo(BuildDiagnosis(state, window.Name(), window.Age(), window.Collection(),
                                       window.PictureSize()));
}

void Button2Click(TRunState& state, TOfferWindowOps& /*window*/) {
    // The button's own modal result closes the window.
    state.CancelPressed = true;
}

void BitBtn1Click(TRunState& /*state*/, TOfferWindowOps& window) {
    window.ShowAboutModal();
}

} // namespace OfferRules
