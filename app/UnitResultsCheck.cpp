/*
 * Checks that a measurement is ready before its results are computed: first a scale or a plane
 * calibration, then, for the fixed-frame mode, enough marks per object and a placed origin, or,
 * for the transparent mode, enough marks in all. Each failed check draws a picture through the
 * optional drawIcon callback, shows a message and returns false. Three or four marks only ask
 * whether to go on. A default object name may then ask for a name, and the prepare callback runs
 * last.
 */
#include "app/UnitResultsCheck.h"

#include "common/UnitLanguage.h"
#include "common/UnitMessageBox.h"
#include "measurement/UnitData.h"

namespace mlb {

namespace {

const QString kOk = QStringLiteral("Ok");

// drawIcon is optional; with it unset the messages still show, only no picture is drawn.
void Icon(const TResultsCheck& c, int picture) {
  if (c.drawIcon) c.drawIcon(picture);
}

// The five-marks question; false when the user stops.
bool FewMarksGoOn() {
  TMessage m(icInformation);
  m.AddButton(Tr("Zrušit"), btAnnuler)
      .AddButton(Tr("Pokračovat"), btIgnorer)
      .AddParagraph(Tr("Výpočet rychlosti nebo zrychlení vyžaduje nejméně pět značek "
                       "na trajektorii kvůli věrohodnosti."));
  // Buttons are indexed in the order added, so 0 is Zrušit and 1 is Pokračovat; only Pokračovat
  // goes on.
  return m.Execute() == 1;
}

}  // namespace

bool CheckResultsReady(TData& data, TModeVideo mode, const TResultsCheck& c) {
  const TEchelle& scale = data.Echelle();
  // A plane calibration stands for the scale.
  if (!data.ScaleComplete() && !data.Calibrated()) {
    if (scale.ActiveKind == skSingle) {
      Icon(c, 6);
    } else {
      // The negated comparison also catches a NaN length. Each axis is tested on its own, so
      // pictures 7 and 8 can both be drawn.
      if (scale.PointsNumber[skHoriz] < 2 || !(scale.Length[skHoriz] > 0)) Icon(c, 7);
      if (scale.PointsNumber[skVert] < 2 || !(scale.Length[skVert] > 0)) Icon(c, 8);
    }
    TMessage(icCustom)
        .AddButton(kOk, btOk)
        .AddParagraph(Tr("Nejprve zadejte za pomoci známé délky měřítko."))
        .AddParagraph(QString())
        .AddParagraph(Tr("Použijte tlačítko Měřítko."))
        .Execute();
    return false;
  }
  if (mode == mvRepereFixe) {
    const int n = data.MarksNumberPerFrame();
    // At most two marks stops here; three or four reach the question below; five or more pass
    // without it.
    if (data.MinMarksPerOrder() <= 2) {
      Icon(c, 10);
      TMessage m(icCustom);
      m.AddButton(kOk, btOk);
      if (n > 1)
        m.AddParagraph(Tr("Máte vybráno současné označení poloh %1 předmětů.").arg(n))
            .AddParagraph(QString());
      m.AddParagraph(Tr("Nejprve umístěte alespoň tři značky na předmět."))
          .AddParagraph(QString())
          .AddParagraph(Tr("Použijte tlačítko Značky."))
          .Execute();
      return false;
    }
    // Exactly one origin is required; any other count stops.
    if (data.OriginPlaced() != 1) {
      Icon(c, 9);
      TMessage(icCustom)
          .AddButton(kOk, btOk)
          .AddParagraph(Tr("Nejprve umístěte počátek soustavy souřadnic."))
          .AddParagraph(QString())
          .AddParagraph(Tr("Použijte tlačítko Souřadnice."))
          .Execute();
      return false;
    }
    // Three or four marks per object reach here and ask whether to continue.
    if (data.MinMarksPerOrder() <= 4 && !FewMarksGoOn()) return false;
  } else if (mode == mvTransparent) {
    if (data.MarkCount() <= 2) {
      Icon(c, 11);
      TMessage(icCustom)
          .AddButton(kOk, btOk)
          .AddParagraph(Tr("Nejprve umístěte alespoň tři značky na trajektorii."))
          .AddParagraph(QString())
          .AddParagraph(Tr("Za pomoci myši, táhněte-pusťte průsvitku a poté označte "
                           "polohu předmětu."))
          .Execute();
      return false;
    }
    if (data.MarkCount() <= 4 && !FewMarksGoOn()) return false;
  }
  // askObjectNames is read and written through the pointer, so the caller keeps the user's "do not
  // show" choice.
  if (c.changeDefaultNames && data.HasDefaultName() && c.askObjectNames && *c.askObjectNames) {
    Icon(c, 12);
    TMessage m(icCustom);
    m.SetCheckBox(Tr("Nezobrazovat tento dialog"), false)
        .AddButton(Tr("Zadat název"), btCustom)
        .AddButton(Tr("Zrušit"), btAnnuler)
        .AddButton(Tr("Pokračovat"), btIgnorer)
        .AddParagraph(Tr("Jméno předmětu je přednastaveno (například « Bod č.1 »)."))
        .AddParagraph(QString())
        .AddParagraph(Tr("Kvůli přehlednosti výsledků je však vhodné pojmenovat "
                         "předmět více vysvětlujícím způsobem."));
    const int answer = m.Execute();
    *c.askObjectNames = !m.CheckBoxChecked();
    if (answer == 1) return false;
    // After the names are asked for, the check goes on to prepare rather than stopping.
    if (answer == 0 && c.openNames) c.openNames();
  }
  // With prepare unset this step is skipped and the check passes.
  if (c.prepare && !c.prepare()) {
    TMessage(icWarning)
        .AddButton(kOk, btOk)
        .AddParagraph(Tr("Výpočetní jednotka detekovala chybu. Běžící operace bude zrušena."))
        .Execute();
    return false;
  }
  return true;
}

}  // namespace mlb
