// The graph's own undo history: copies of the objects drawn on a graph
// before each change, grouped so that one undo reverts one user action.
#pragma once

#include <memory>
#include <vector>

#include "graphs/UnitGObjects.h"

namespace mlb::graph {

// What the history needs of its graph.
class THistHost {
 public:
  virtual ~THistHost() = default;
  virtual TGElem* FindObjet(int id) = 0;
  // Removes and frees an object (nothing recorded).
  virtual void SupprimerObjet(TGElem* object) = 0;
  // Puts a record back into the graph, with the current window and plot.
  virtual void RemettreObjet(std::unique_ptr<TGElem> object) = 0;
  virtual void Rafraichir(TGElem& object) = 0;
};

class THistorique {
 public:
  static constexpr int kMax = 500;
  explicit THistorique(THistHost& host) : host_(host) { records_.reserve(1024); }

  void Enregistrer(const TGElem& object, TActionHist action);
  void DebutGroupe();
  void FinGroupe();
  void Suspendre() { suspended_ = true; }
  void Reprendre() { suspended_ = false; }
  bool Suspendu() const { return suspended_; }
  // Reverts the last group; false when nothing was left to undo.
  bool Annuler();
  // "Zrušit", the action word and the kind word; empty when nothing is left.
  QString Caption();
  void Clear();
  // Forgets the records of objects that are not the user's figures (the
  // curves they belonged to were built again).
  void GarderFigures();
  int Count() const { return static_cast<int>(records_.size()); }
  const TGElem& Record(int i) const { return *records_[static_cast<std::size_t>(i)]; }

  static QString ActionWord(TActionHist a);
  static QString KindWord(TGObjectType k);

 private:
  void Nettoyer();
  THistHost& host_;
  std::vector<std::unique_ptr<TGElem>> records_;
  int groupe_ = 0, depth_ = 0;
  bool inGroup_ = false, suspended_ = false;
};

}  // namespace mlb::graph
