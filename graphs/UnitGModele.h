// The model object of a data curve: the eight fit models over the curve's
// points, the active one drawn and adjusted with the mouse, and the floating
// panel that shows its equation, statistics and parameter buttons.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "graphs/UnitGObjects.h"
#include "models/UnitModeles.h"

namespace mlb::graph {

class TModeleur;

class TGModele : public TGElem {
 public:
  TGModele();

  // The curve's points from the masked count n to the last - n.
  void Construire(const std::vector<TPointD>& points, int n);
  int TypeModele() const { return type_; }
  void SetTypeModele(int type);
  TMdl* Actif() const;
  bool ShowEqua = false, ShowStat = false;
  const QString& NomAbscisse() const { return abscisse_; }
  const QString& NomOrdonnee() const { return ordonnee_; }
  void SetNomAbscisse(const QString& s) { abscisse_ = s; }
  void SetNomOrdonnee(const QString& s) { ordonnee_ = s; }
  // A name longer than 3 characters, shortened for the equation.
  static QString NomCourt(const QString& name);
  // The user's model the windows fit (its equation and start values): every
  // curve's user model follows it when chosen.
  struct TUserModelDef {
    QString equation;
    std::vector<double> start;
    bool byHand = false;  // the start values are the parameters; no fit
  };
  static TUserModelDef& UserModel();

  // The floating panel (owned by the graph widget), shown while adjusting.
  void SetPanneau(TModeleur* panel);
  TModeleur* Panneau() const { return panel_; }
  // Shows the panel when the model is visible, the adjusting tool is active
  // and the equation or the statistics are asked for; refreshes it.
  void MontrerPanneau(bool adjustTool);
  void RafraichirPanneau();

  // -1 when hidden or without a model, else the active model's hit code.
  int HitModele(QPoint p);
  QString Indice();
  QStringList Equation(bool exact = false);
  QStringList Statistiques(bool exact = false);
  void DebutAjuster(QPoint p);
  void Ajuster(QPoint p, TAdjustKeys keys);
  void FinAjuster();
  bool Ajustement() const { return adjusting_; }

  bool HitTest(QPoint p) override;
  void SetPlotRect(int left, int top, int height, int width) override;
  void SetLimites(const TLimites& l) override;
  void Draw(QPainter& p) override;
  std::unique_ptr<TGElem> Clone() const override;

 private:
  void Synchro();
  std::array<std::unique_ptr<TMdl>, 9> models_;
  int type_ = mkNone;
  TDoubleDynArray x_, y_;
  QString abscisse_ = QStringLiteral("t"), ordonnee_;
  TModeleur* panel_ = nullptr;
  bool adjusting_ = false;
};

}  // namespace mlb::graph
