// A project loaded without its video, for the headless commands.
#pragma once

#include <memory>

#include <QString>

#include "kinematics/UnitResultats.h"
#include "measurement/UnitData.h"
#include "measurement/UnitMlb.h"
#include "measurement/UnitStaticView.h"

namespace mlb::cli {

struct THeadlessProject {
  TProjectData project;
  std::unique_ptr<TStaticView> view;
  std::unique_ptr<TData> data;
  std::unique_ptr<TResCalc> results;
};

// Reads a project file whole (an old-format file converted in memory). False
// with the reason; a cut file is read as far as it goes and what it lacks is
// said on standard error.
bool ReadProjectFile(const QString& path, TMlb& mlb, TProjectData& project, QString& why);

// Reads and applies the project. `size` ("WIDTHxHEIGHT") is the video's frame
// size, needed when the project has a single scale (its factors depend on
// the frame's aspect, which the project does not store); when it is empty the
// size is taken from the project's video (stored path, or beside the
// project). Empty and `why` set on failure.
std::unique_ptr<THeadlessProject> LoadHeadless(const QString& path, const QString& size,
                                               QString& why);

// Writes a project file whole: beside the target first, then put in its
// place; false with the reason.
bool WriteProjectFile(const QString& path, const TProjectData& project, QString& why);

}  // namespace mlb::cli
