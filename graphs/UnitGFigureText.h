// A figure drawn by the user (segment, smooth curve, angle, arc, circle,
// ellipse, vector) as one line of text for a project file, and back: its
// kind, curve, colour and defining points in world units, then what its kind
// keeps beyond them. A line that does not describe a figure gives nothing.
#pragma once

#include <memory>

#include <QString>

#include "graphs/UnitGObjects.h"

namespace mlb::graph {

QString FigureText(const TGElem& figure);
// A new user figure, or null for a damaged or unknown line.
std::unique_ptr<TGElem> FigureFromText(const QString& text);

}  // namespace mlb::graph
