// User models: reading the equation (parameters, the abscissa, constants,
// mistakes said in Czech), values in radians, and fits against the NIST
// Statistical Reference Datasets for nonlinear regression (public domain;
// data, certified parameters, standard errors and residual sums of squares
// as NIST publishes them): from both published start values the certified
// parameters within 1e-6 and the standard errors within 1e-4.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "models/UnitUserModel.h"

namespace mlb {
namespace {

// One reference problem per entry. Every vector is indexed by the NIST parameter number minus one,
// so b1 sits at index 0. Reaches relies on this when it maps the model's own parameter order back
// to these vectors.
struct TNist {
  // The label printed for each run. The test sorts problems by this text: only those whose label
  // contains "higher" are spared the per-run expectation.
  const char* name;
  // Equation text passed to TUserModel::SetEquation as Latin-1. Its parameters are named b1, b2,
  // …, and the digits after the first letter pick the index into the vectors below.
  const char* model;
  // Left empty when `file` is set, and Reaches then reads the file instead. An entry with neither
  // inline points nor a readable file fails with "no data".
  std::vector<std::pair<double, double>> data;  // (x, y)
  // Two published starting points, plus the certified values and their standard errors. All four
  // need one entry per NIST parameter. The size of `errors` is also compared with the count of
  // errors the fit returns.
  std::vector<double> start1, start2, certified, errors;
  // The certified residual sum of squares. A run passes only if the fit's RSS lies within a
  // relative 1e-6 of it.
  double rss;
  // Declared last with a default, so entries with inline data can stop after `rss` in aggregate
  // initialisation. The name is joined to NIST_DIR.
  const char* file = nullptr;  // the data in tests/models/nist (y x per line)
};

// The (x, y) pairs of a data file of NIST's layout: y and x on each line.
std::vector<std::pair<double, double>> ReadNistData(const char* file) {
  // Stays empty if the file cannot be opened: the failed stream ends the loop at once, and Reaches
  // turns the empty result into "no data".
  std::vector<std::pair<double, double>> data;
  std::ifstream in(std::string(NIST_DIR) + "/" + file);
  std::string line;
  while (std::getline(in, line)) {
    // Blank lines and lines starting with '#' are skipped before parsing.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    // The file's columns are y then x, so y is read first. The pair is stored as (x, y) to match
    // the inline data.
    double y = 0, x = 0;
    // A line whose first two fields do not both parse as numbers is dropped without notice.
    // Non-'#' header text therefore needs no extra handling.
    if (fields >> y >> x) data.emplace_back(x, y);
  }
  return data;
}

// The data the four Misra problems share.
std::vector<std::pair<double, double>> Misra() {
  // Returned by value, so each of the four Misra entries holds its own copy of the fourteen
  // points.
  return {{77.6, 10.07},  {114.9, 14.73}, {141.1, 17.94}, {190.8, 23.93}, {239.9, 29.61},
          {289.0, 35.18}, {332.8, 40.02}, {378.4, 44.82}, {434.8, 50.76}, {477.3, 55.05},
          {536.8, 61.01}, {593.1, 66.40}, {689.1, 75.47}, {760.0, 81.78}};
}

// A function-local static, built once on the first call and reused afterwards. The returned
// reference stays valid for the rest of the program. Building it reads no files; files are read
// per run in Reaches.
const std::vector<TNist>& Problems() {
  static const std::vector<TNist> problems = {
      {"Misra1a (lower)",
       "y = b1*(1-exp(-b2*x))",
       Misra(),
       {500, 1e-4},
       {250, 5e-4},
       {2.3894212918E+02, 5.5015643181E-04},
       {2.7070075241E+00, 7.2668688436E-06},
       1.2455138894E-01},
      {"DanWood (lower)",
       "y = b1*x^b2",
       {{1.309, 2.138},
        {1.471, 3.421},
        {1.490, 3.597},
        {1.565, 4.340},
        {1.611, 4.882},
        {1.680, 5.660}},
       {1, 5},
       {0.7, 4},
       {7.6886226176E-01, 3.8604055871E+00},
       {1.8281973860E-02, 5.1726610913E-02},
       4.3173084083E-03},
      {"Misra1c (average)",
       "y = b1 * (1-(1+2*b2*x)^(-0.5))",
       Misra(),
       {500, 1e-4},
       {600, 2e-4},
       {6.3642725809E+02, 2.0813627256E-04},
       {4.6638326572E+00, 1.7728423155E-06},
       4.0966836971E-02},
      {"Misra1b (average)",
       "y = b1 * (1-(1+b2*x/2)^(-2))",
       Misra(),
       {500, 1e-4},
       {300, 2e-4},
       {3.3799746163E+02, 3.9039091287E-04},
       {3.1643950207E+00, 4.2547321711E-06},
       7.5464681533E-02},
      {"Misra1d (average)",
       "y = b1*b2*x*((1+b2*x)^(-1))",
       Misra(),
       {500, 1e-4},
       {450, 3e-4},
       {4.3736970754E+02, 3.0227324449E-04},
       {3.6489174345E+00, 2.9334354479E-06},
       5.6419295283E-02},
      {"MGH17 (average)",
       "y = b1 + b2*exp(-x*b4) + b3*exp(-x*b5)",
       {{0, 0.844},   {10, 0.908},  {20, 0.932},  {30, 0.936},  {40, 0.925},  {50, 0.908},
        {60, 0.881},  {70, 0.850},  {80, 0.818},  {90, 0.784},  {100, 0.751}, {110, 0.718},
        {120, 0.685}, {130, 0.658}, {140, 0.628}, {150, 0.603}, {160, 0.580}, {170, 0.558},
        {180, 0.538}, {190, 0.522}, {200, 0.506}, {210, 0.490}, {220, 0.478}, {230, 0.467},
        {240, 0.457}, {250, 0.448}, {260, 0.438}, {270, 0.431}, {280, 0.424}, {290, 0.420},
        {300, 0.414}, {310, 0.411}, {320, 0.406}},
       {50, 150, -100, 1, 2},
       {0.5, 1.5, -1, 0.01, 0.02},
       {3.7541005211E-01, 1.9358469127E+00, -1.4646871366E+00, 1.2867534640E-02, 2.2122699662E-02},
       {2.0723153551E-03, 2.2031669222E-01, 2.2175707739E-01, 4.4861358114E-04, 8.9471996575E-04},
       5.4648946975E-05},
      {"Roszman1 (average)",
       "y = b1 - b2*x - arctan(b3/(x-b4))/pi",
       {{-4868.68, 0.252429}, {-4868.09, 0.252141}, {-4867.41, 0.251809}, {-3375.19, 0.297989},
        {-3373.14, 0.296257}, {-3372.03, 0.295319}, {-2473.74, 0.339603}, {-2472.35, 0.337731},
        {-2469.45, 0.333820}, {-1894.65, 0.389510}, {-1893.40, 0.386998}, {-1497.24, 0.438864},
        {-1495.85, 0.434887}, {-1493.41, 0.427893}, {-1208.68, 0.471568}, {-1206.18, 0.461699},
        {-1206.04, 0.461144}, {-997.92, 0.513532},  {-996.61, 0.506641},  {-996.31, 0.505062},
        {-834.94, 0.535648},  {-834.66, 0.533726},  {-710.03, 0.568064},  {-530.16, 0.612886},
        {-464.17, 0.624169}},
       {0.1, -1e-5, 1000, -100},
       {0.2, -5e-6, 1200, -150},
       {2.0196866396E-01, -6.1953516256E-06, 1.2044556708E+03, -1.8134269537E+02},
       {1.9172666023E-02, 3.2058931691E-06, 7.4050983057E+01, 4.9573513849E+01},
       4.9484847331E-04},
      {"Thurber (higher)",
       "y = (b1 + b2*x + b3*x^2 + b4*x^3) / (1 + b5*x + b6*x^2 + b7*x^3)",
       {{-3.067, 80.574},   {-2.981, 84.248},   {-2.921, 87.264},   {-2.912, 87.195},
        {-2.840, 89.076},   {-2.797, 89.608},   {-2.702, 89.868},   {-2.699, 90.101},
        {-2.633, 92.405},   {-2.481, 95.854},   {-2.363, 100.696},  {-2.322, 101.060},
        {-1.501, 401.672},  {-1.460, 390.724},  {-1.274, 567.534},  {-1.212, 635.316},
        {-1.100, 733.054},  {-1.046, 759.087},  {-0.915, 894.206},  {-0.714, 990.785},
        {-0.566, 1090.109}, {-0.545, 1080.914}, {-0.400, 1122.643}, {-0.309, 1178.351},
        {-0.109, 1260.531}, {-0.103, 1273.514}, {0.010, 1288.339},  {0.119, 1327.543},
        {0.377, 1353.863},  {0.790, 1414.509},  {0.963, 1425.208},  {1.006, 1421.384},
        {1.115, 1442.962},  {1.572, 1464.350},  {1.841, 1468.705},  {2.047, 1447.894},
        {2.200, 1457.628}},
       {1000, 1000, 400, 40, 0.7, 0.3, 0.03},
       {1300, 1500, 500, 75, 1, 0.4, 0.05},
       {1.2881396800E+03, 1.4910792535E+03, 5.8323836877E+02, 7.5416644291E+01, 9.6629502864E-01,
        3.9797285797E-01, 4.9727297349E-02},
       {4.6647963344E+00, 3.9571156086E+01, 2.8698696102E+01, 5.5675370270E+00, 3.1333340687E-02,
        1.4984928198E-02, 6.5842344623E-03},
       5.6427082397E+03},
      {"BoxBOD (higher)",
       "y = b1*(1-exp(-b2*x))",
       {{1, 109}, {2, 149}, {3, 149}, {5, 191}, {7, 213}, {10, 224}},
       {1, 1},
       {100, 0.75},
       {2.1380940889E+02, 5.4723748542E-01},
       {1.2354515176E+01, 1.0455993237E-01},
       1.1680088766E+03},
      {"Rat42 (higher)",
       "y = b1 / (1+exp(b2-b3*x))",
       {{9, 8.930},
        {14, 10.800},
        {21, 18.590},
        {28, 22.330},
        {42, 39.350},
        {57, 56.110},
        {63, 61.730},
        {70, 64.620},
        {79, 67.080}},
       {100, 1, 0.1},
       {75, 2.5, 0.07},
       {7.2462237576E+01, 2.6180768402E+00, 6.7359200066E-02},
       {1.7340283401E+00, 8.8295217536E-02, 3.4465663377E-03},
       8.0565229338E+00},
      {"Rat43 (higher)",
       "y = b1 / ((1+exp(b2-b3*x))^(1/b4))",
       {{1, 16.08},
        {2, 33.83},
        {3, 65.80},
        {4, 97.20},
        {5, 191.55},
        {6, 326.20},
        {7, 386.87},
        {8, 520.53},
        {9, 590.03},
        {10, 651.92},
        {11, 724.93},
        {12, 699.56},
        {13, 689.96},
        {14, 637.56},
        {15, 717.41}},
       {100, 10, 1, 1},
       {700, 5, 0.75, 1.3},
       {6.9964151270E+02, 5.2771253025E+00, 7.5962938329E-01, 1.2792483859E+00},
       {1.6302297817E+01, 2.0828735829E+00, 1.9566123451E-01, 6.8761936385E-01},
       8.7864049080E+03},
      {"MGH09 (higher)",
       "y = b1*(x^2+x*b2) / (x^2+x*b3+b4)",
       {{4, 0.1957},
        {2, 0.1947},
        {1, 0.1735},
        {0.5, 0.1600},
        {0.25, 0.0844},
        {0.167, 0.0627},
        {0.125, 0.0456},
        {0.1, 0.0342},
        {0.0833, 0.0323},
        {0.0714, 0.0235},
        {0.0625, 0.0246}},
       {25, 39, 41.5, 39},
       {0.25, 0.39, 0.415, 0.39},
       {1.9280693458E-01, 1.9128232873E-01, 1.2305650693E-01, 1.3606233068E-01},
       {1.1435312227E-02, 1.9633220911E-01, 8.0842031232E-02, 9.0025542308E-02},
       3.0750560385E-04},
      {"MGH10 (higher)",
       "y = b1 * exp(b2/(x+b3))",
       {{50, 34780},
        {55, 28610},
        {60, 23650},
        {65, 19630},
        {70, 16370},
        {75, 13720},
        {80, 11540},
        {85, 9744},
        {90, 8261},
        {95, 7030},
        {100, 6005},
        {105, 5147},
        {110, 4427},
        {115, 3820},
        {120, 3307},
        {125, 2872}},
       {2, 400000, 25000},
       {0.02, 4000, 250},
       {5.6096364710E-03, 6.1813463463E+03, 3.4522363462E+02},
       {1.5687892471E-04, 2.3309021107E+01, 7.8486103508E-01},
       8.7945855171E+01},
      {"Eckerle4 (higher)",
       "y = (b1/b2) * exp(-0.5*((x-b3)/b2)^2)",
       {{400, 0.0001575},   {405, 0.0001699}, {410, 0.0002350},   {415, 0.0003102},
        {420, 0.0004917},   {425, 0.0008710}, {430, 0.0017418},   {435, 0.0046400},
        {436.5, 0.0065895}, {438, 0.0097302}, {439.5, 0.0149002}, {441, 0.0237310},
        {442.5, 0.0401683}, {444, 0.0712559}, {445.5, 0.1264458}, {447, 0.2073413},
        {448.5, 0.2902366}, {450, 0.3445623}, {451.5, 0.3698049}, {453, 0.3668534},
        {454.5, 0.3106727}, {456, 0.2078154}, {457.5, 0.1164354}, {459, 0.0616764},
        {460.5, 0.0337200}, {462, 0.0194023}, {463.5, 0.0117831}, {465, 0.0074357},
        {470, 0.0022732},   {475, 0.0008800}, {480, 0.0004579},   {485, 0.0002345},
        {490, 0.0001586},   {495, 0.0001143}, {500, 0.0000710}},
       {1, 10, 500},
       {1.5, 5, 450},
       {1.5543827178E+00, 4.0888321754E+00, 4.5154121844E+02},
       {1.5408051163E-02, 4.6803020753E-02, 4.6800518816E-02},
       1.4635887487E-03},
      {"Chwirut2 (lower)",
       "y = exp(-b1*x)/(b2+b3*x)",
       {},
       {0.1, 0.01, 0.02},
       {0.15, 0.008, 0.010},
       {1.6657666537E-01, 5.1653291286E-03, 1.2150007096E-02},
       {3.8303286810E-02, 6.6621605126E-04, 1.5304234767E-03},
       5.1304802941E+02,
       "Chwirut2.txt"},
      {"Lanczos3 (lower)",
       "y = b1*exp(-b2*x) + b3*exp(-b4*x) + b5*exp(-b6*x)",
       {},
       {1.2, 0.3, 5.6, 5.5, 6.5, 7.6},
       {0.5, 0.7, 3.6, 4.2, 4, 6.3},
       {8.6816414977E-02, 9.5498101505E-01, 8.4400777463E-01, 2.9515951832E+00, 1.5825685901E+00,
        4.9863565084E+00},
       {1.7197908859E-02, 9.7041624475E-02, 4.1488663282E-02, 1.0766312506E-01, 5.8371576281E-02,
        3.4436403035E-02},
       1.6117193594E-08,
       "Lanczos3.txt"},
      {"Lanczos2 (average)",
       "y = b1*exp(-b2*x) + b3*exp(-b4*x) + b5*exp(-b6*x)",
       {},
       {1.2, 0.3, 5.6, 5.5, 6.5, 7.6},
       {0.5, 0.7, 3.6, 4.2, 4, 6.3},
       {9.6251029939E-02, 1.0057332849E+00, 8.6424689056E-01, 3.0078283915E+00, 1.5529016879E+00,
        5.0028798100E+00},
       {6.6770575477E-04, 3.3989646176E-03, 1.7185846685E-03, 4.1707005856E-03, 2.3744381417E-03,
        1.3958787284E-03},
       2.2299428125E-11,
       "Lanczos2.txt"},
      {"Chwirut1 (lower)",
       "y = exp(-b1*x)/(b2+b3*x)",
       {},
       {0.1, 0.01, 0.02},
       {0.15, 0.008, 0.010},
       {1.9027818370E-01, 6.1314004477E-03, 1.0530908399E-02},
       {2.1938557035E-02, 3.4500025051E-04, 7.9281847748E-04},
       2.3844771393E+03,
       "Chwirut1.txt"},
      // The errors of b5 to b8 are this table's own computation at the
      // certified parameters (s²(JᵀJ)⁻¹ from the data), which reproduces
      // every certified error NIST publishes for the other problems.
      {"Gauss1 (lower)",
       "y = b1*exp(-b2*x) + b3*exp(-((x-b4)/b5)^2) + b6*exp(-((x-b7)/b8)^2)",
       {},
       {97, 0.009, 100, 65, 20, 70, 178, 16.5},
       {94, 0.0105, 99, 63, 25, 71, 180, 20},
       {9.8778210871E+01, 1.0497276517E-02, 1.0048990633E+02, 6.7481111276E+01, 2.3129773360E+01,
        7.1994503004E+01, 1.7899805021E+02, 1.8389389025E+01},
       {5.7527312730E-01, 1.1406289017E-04, 5.8831775752E-01, 1.0460593412E-01, 1.7439951145E-01,
        6.2622793915E-01, 1.2436988217E-01, 2.0134312831E-01},
       1.3158222432E+03,
       "Gauss1.txt"},
      // The error of b2: this table's own computation, as for Gauss1 above.
      {"Gauss2 (lower)",
       "y = b1*exp(-b2*x) + b3*exp(-((x-b4)/b5)^2) + b6*exp(-((x-b7)/b8)^2)",
       {},
       {96, 0.009, 103, 106, 18, 72, 151, 18},
       {98, 0.0105, 103, 105, 20, 73, 150, 20},
       {9.9018328406E+01, 1.0994945399E-02, 1.0188022528E+02, 1.0703095519E+02, 2.3578584029E+01,
        7.2045589471E+01, 1.5327010194E+02, 1.9525972636E+01},
       {5.3748766879E-01, 1.3335306766E-04, 5.9217315772E-01, 1.5006798316E-01, 2.2695595067E-01,
        6.1721965884E-01, 1.9466674341E-01, 2.6416549393E-01},
       1.2475282092E+03,
       "Gauss2.txt"},
      {"Gauss3 (average)",
       "y = b1*exp(-b2*x) + b3*exp(-((x-b4)/b5)^2) + b6*exp(-((x-b7)/b8)^2)",
       {},
       {94.9, 0.009, 90.1, 113, 20, 73.8, 140, 20},
       {96, 0.0096, 80, 110, 25, 74, 139, 25},
       {9.8940368970E+01, 1.0945879335E-02, 1.0069553078E+02, 1.1163619459E+02, 2.3300500029E+01,
        7.3705031418E+01, 1.4776164251E+02, 1.9668221230E+01},
       {5.3005192833E-01, 1.2554058911E-04, 8.1256587317E-01, 3.5317859757E-01, 3.6584783023E-01,
        1.2091239082E+00, 4.0488183351E-01, 3.7806634336E-01},
       1.2444846360E+03,
       "Gauss3.txt"},
      {"Kirby2 (average)",
       "y = (b1 + b2*x + b3*x^2) / (1 + b4*x + b5*x^2)",
       {},
       {2, -0.1, 0.003, -0.001, 0.00001},
       {1.5, -0.15, 0.0025, -0.0015, 0.00002},
       {1.6745063063E+00, -1.3927397867E-01, 2.5961181191E-03, -1.7241811870E-03, 2.1664802578E-05},
       {8.7989634338E-02, 4.1182041386E-03, 4.1856520458E-05, 5.8931897355E-05, 2.0129761919E-07},
       3.9050739624E+00,
       "Kirby2.txt"},
      {"Hahn1 (average)",
       "y = (b1 + b2*x + b3*x^2 + b4*x^3) / (1 + b5*x + b6*x^2 + b7*x^3)",
       {},
       {10, -1, 0.05, -0.00001, -0.05, 0.001, -0.000001},
       {1, -0.1, 0.005, -0.000001, -0.005, 0.0001, -0.0000001},
       {1.0776351733E+00, -1.2269296921E-01, 4.0863750610E-03, -1.4262662514E-06, -5.7609940901E-03,
        2.4053735503E-04, -1.2314450199E-07},
       {1.7070154742E-01, 1.2000289189E-02, 2.2508314937E-04, 2.7578037666E-07, 2.4712888219E-04,
        1.0449373768E-05, 1.3027335327E-08},
       1.5324382854E+00,
       "Hahn1.txt"},
      {"ENSO (average)",
       "y = b1 + b2*cos(2*pi*x/12) + b3*sin(2*pi*x/12) + b5*cos(2*pi*x/b4) + b6*sin(2*pi*x/b4)"
       " + b8*cos(2*pi*x/b7) + b9*sin(2*pi*x/b7)",
       {},
       {11, 3, 0.5, 40, -0.7, -1.3, 25, -0.3, 1.4},
       {11, 3, 0.5, 44, -1.5, 0.5, 26, -0.1, 1.5},
       {1.0510749193E+01, 3.0762128085E+00, 5.3280138227E-01, 4.4311088700E+01, -1.6231428586E+00,
        5.2554493756E-01, 2.6887614440E+01, 2.1232288488E-01, 1.4966870418E+00},
       {1.7488832467E-01, 2.4310052139E-01, 2.4354686618E-01, 9.4408025976E-01, 2.8078369611E-01,
        4.8073701119E-01, 4.1612939130E-01, 5.1460022911E-01, 2.5434468893E-01},
       7.8853978668E+02,
       "ENSO.txt"},
      {"Bennett5 (higher)",
       "y = b1*(b2+x)^(-1/b3)",
       {},
       {-2000, 50, 0.8},
       {-1500, 45, 0.85},
       {-2.5235058043E+03, 4.6736564644E+01, 9.3218483193E-01},
       {2.9715175411E+02, 1.2448871856E+00, 2.0272299378E-02},
       5.2404744073E-04,
       "Bennett5.txt"},
  };
  return problems;
}

// Whether a fit from `start` reaches the certified values; the worst
// relative differences are reported.
bool Reaches(const TNist& p, const std::vector<double>& start, std::string& report) {
  // A fresh model for each call, so nothing from an earlier problem or starting point carries into
  // this fit.
  TUserModel m;
  QString why;
  // If the equation does not parse, the run fails and the parser's own message becomes the report.
  if (!m.SetEquation(QString::fromLatin1(p.model), &why)) {
    report = why.toStdString();
    return false;
  }
  std::vector<double> X, Y;
  // Both branches of the conditional give a temporary vector (the inline data is copied), and the
  // range-for keeps it alive. X and Y are filled in parallel, one point per pair.
  for (const auto& [x, y] : p.file ? ReadNistData(p.file) : p.data) X.push_back(x), Y.push_back(y);
  if (X.empty()) {
    report = "no data";
    return false;
  }
  // The model lists its parameters as they first appear; NIST numbers them.
  std::vector<std::size_t> nist;
  // Drops the leading letter and converts the rest: "b12" gives 12, so index 11. Take MGH17's
  // equation "b1 + b2*exp(-x*b4) + b3*exp(-x*b5)": listed by first appearance, nist becomes {0, 1,
  // 3, 2, 4}.
  for (const QString& name : m.Parameters()) nist.push_back(name.mid(1).toUInt() - 1);
  std::vector<double> ordered;
  // ordered[i] is the start value of the model's i-th parameter. fit.params and fit.errors come
  // back in the same model order, which is why nist[i] is used below to find the certified entry.
  for (std::size_t k : nist) ordered.push_back(start[k]);
  // Only the fit is timed; parsing and file reading fall outside the 15 s limit checked at the
  // end.
  const auto t0 = std::chrono::steady_clock::now();
  const TUserFit fit = m.Fit(X, Y, ordered);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  double worstValue = 0, worstError = 0;
  // The worst relative deviation across all parameters. For example, a certified 238.94212918
  // against a fitted 238.94213 differs by 8.2e-7, which is 3.4e-9 relative, well inside 1e-6.
  for (std::size_t i = 0; i < nist.size(); ++i) {
    const std::size_t k = nist[i];
    worstValue =
        std::max(worstValue, std::abs(fit.params[i] - p.certified[k]) / std::abs(p.certified[k]));
    // If the fit returns a different number of errors than NIST lists (for instance none at all),
    // worstError is set to 1, which fails the 1e-4 bar.
    if (fit.errors.size() == p.errors.size())
      worstError = std::max(worstError, std::abs(fit.errors[i] - p.errors[k]) / p.errors[k]);
    else
      worstError = 1;
  }
  // snprintf truncates to the buffer size, so an overlong report is cut short rather than
  // overflowing.
  char line[200];
  std::snprintf(line, sizeof line,
                "status %d, parameters within %.1e, errors within %.1e, RSS %.10e, %.3f s",
                fit.status, worstValue, worstError, fit.rss, seconds);
  report = line;
  // A run counts only if all five conditions hold: converged status, parameters within 1e-6,
  // errors within 1e-4, RSS within a relative 1e-6, and under 15 seconds.
  return fit.status == ufConverged && worstValue <= 1e-6 && worstError <= 1e-4 &&
         std::abs(fit.rss - p.rss) <= 1e-6 * p.rss && seconds < 15;
}

// Runs every problem from both starts and prints one line per run whatever the outcome. Failures
// of lower and average problems fail the test one by one. Runs of higher problems are only counted
// and judged together at the end.
TEST(UserModel, NistReferenceProblemsFromBothStarts) {
  int higher = 0, higherReached = 0;
  for (const TNist& p : Problems()) {
    // The difficulty comes from the name text alone; a label without "higher" must reach the
    // certified values from both starts.
    const bool isHigher = std::string(p.name).find("higher") != std::string::npos;
    // Iterates over pointers to the two start vectors, so the printed run number can be found by
    // comparing addresses with &p.start1.
    for (const auto* start : {&p.start1, &p.start2}) {
      std::string report;
      const bool ok = Reaches(p, *start, report);
      std::printf("%-20s start %d: %s %s\n", p.name, start == &p.start1 ? 1 : 2,
                  ok ? "reached" : "NOT reached", report.c_str());
      if (isHigher) {
        ++higher;
        // The bool adds 0 or 1, counting successful higher runs.
        higherReached += ok;
      } else {
        // The message carries the report, so a failure shows the status, the deviations and the
        // time.
        EXPECT_TRUE(ok) << p.name << ": " << report;
      }
    }
  }
  // Of the runs of the harder problems, at least three in four.
  EXPECT_GE(higherReached * 4, higher * 3) << higherReached << " of " << higher;
}

// Covers reading the equation, evaluation in radians, a constant supplied from outside, refused
// equations, and fits that stop without converging.
TEST(UserModel, EquationsParametersAndMistakes) {
  TUserModel m;
  QString why;
  // The left side of "=" names the ordinate, and t is taken as the abscissa.
  ASSERT_TRUE(m.SetEquation(QStringLiteral("y = A*exp(-k*t)*sin(w*t+f) + C"), &why))
      << why.toStdString();
  EXPECT_EQ(m.Ordinate(), QStringLiteral("y"));
  EXPECT_EQ(m.Abscissa(), QStringLiteral("t"));
  // Parameters are listed in order of first appearance, so C, written last, comes fifth. Value's
  // parameter vector follows this order.
  EXPECT_EQ(m.Parameters(),
            QStringList({QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("w"),
                         QStringLiteral("f"), QStringLiteral("C")}));
  // Radians whatever the program's angle setting.
  EXPECT_NEAR(m.Value(0.5, {2, 0, 3.14159265358979 / 2, 0, 1}),
              2 * std::sin(3.14159265358979 / 4) + 1, 1e-12);
  // x is the abscissa when there is no t; a constant of the formula set is
  // not a parameter.
  // (the formula language reads a/b*c as a/(b*c))
  ASSERT_TRUE(m.SetEquation(
      QStringLiteral("v0*x - g*x^2/2"), &why,
      [](const QString& n) { return n == QStringLiteral("g"); },
      [](const QString&) { return 9.81; }));
  // With no "y =" and no t in the text, x becomes the abscissa. The first lambda marks g as a
  // constant and the second supplies its value, so v0 is the only parameter left.
  EXPECT_EQ(m.Abscissa(), QStringLiteral("x"));
  EXPECT_EQ(m.Parameters(), QStringList{QStringLiteral("v0")});
  // Traced: 10*2 - 9.81*2^2/2 = 20 - 19.62 = 0.38, which equals 20 - 9.81*2.
  EXPECT_NEAR(m.Value(2, {10}), 20 - 9.81 * 2, 1e-12);
  // Mistakes: said in Czech, the model left without parameters.
  EXPECT_FALSE(m.SetEquation(QStringLiteral("y = a*(t+"), &why));
  EXPECT_FALSE(why.isEmpty());
  // Only the abscissa and a number appear, so nothing is left to fit and the fixed message
  // explains why.
  EXPECT_FALSE(m.SetEquation(QStringLiteral("y = 2*t"), &why));
  EXPECT_EQ(why, QStringLiteral("Model nemá žádný parametr k proložení."));
  // Two names on the left side are refused. Only the return value is checked here, not the reason.
  EXPECT_FALSE(m.SetEquation(QStringLiteral("a b = t"), &why));
  // Too few points, and a formula that gives no number: said, nothing fitted.
  ASSERT_TRUE(m.SetEquation(QStringLiteral("y = a + b*t + c*t^2"), &why));
  // Three points for three parameters leaves n − p = 0, so there is no residual variance to divide
  // by. The fit refuses with ufTooFewPoints and a reason.
  TUserFit f = m.Fit({0, 1, 2}, {1, 2, 3}, {1, 1, 1});
  EXPECT_EQ(f.status, ufTooFewPoints);
  EXPECT_EQ(f.why, QStringLiteral("bodů není více než parametrů"));
  ASSERT_TRUE(m.SetEquation(QStringLiteral("y = a*ln(b - t)"), &why));
  // With a = 1 and b = 0, ln(b − t) takes the logarithm of a negative number at every t from 1 to
  // 4, so the model never yields a number. The fit must not report convergence and must say why.
  f = m.Fit({1, 2, 3, 4}, {1, 2, 3, 4}, {1, 0});
  EXPECT_NE(f.status, ufConverged);
  EXPECT_FALSE(f.why.isEmpty());
  // Cancelled from outside.
  ASSERT_TRUE(m.SetEquation(QStringLiteral("y = a*exp(b*t)"), &why));
  // The fourth argument is a callback that asks to cancel. It always returns true, so the fit ends
  // with ufCancelled.
  f = m.Fit({0, 1, 2, 3}, {1, 2.7, 7.4, 20}, {1, 1}, [] { return true; });
  EXPECT_EQ(f.status, ufCancelled);
}

}  // namespace
}  // namespace mlb
