<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="cs">
<context>
    <name>Motilab</name>
    <message>
        <source>Kalibrace roviny</source>
        <translation>Plane calibration</translation>
    </message>
    <message>
        <source>Klikněte na čtyři rohy obdélníku, který leží v rovině pohybu (list papíru, deska stolu, rám dveří), v libovolném pořadí; body lze přetáhnout. Zadejte jeho šířku a výšku v metrech. U objektivu, který ohýbá přímky, klikněte body podél hran, které jsou ve skutečnosti rovné.</source>
        <translation>Click the four corners of a rectangle lying in the plane of motion (a sheet of paper, a table top, a door frame), in any order; the points can be dragged. Type its width and height in metres. For a lens that bends straight lines, click points along edges that are straight in reality.</translation>
    </message>
    <message>
        <source>Rohy obdélníku</source>
        <translation>Rectangle corners</translation>
    </message>
    <message>
        <source>Body rovné hrany</source>
        <translation>Points of a straight edge</translation>
    </message>
    <message>
        <source>Další hrana</source>
        <translation>Next edge</translation>
    </message>
    <message>
        <source>Smazat body</source>
        <translation>Clear the points</translation>
    </message>
    <message>
        <source>Prohodit</source>
        <translation>Swap</translation>
    </message>
    <message>
        <source>Prohodit šířku a výšku</source>
        <translation>Swap width and height</translation>
    </message>
    <message>
        <source>Odhadnout z hran</source>
        <translation>Estimate from the edges</translation>
    </message>
    <message>
        <source>Ukázat opravené přímky</source>
        <translation>Show the corrected lines</translation>
    </message>
    <message>
        <source>Šířka obdélníku (m):</source>
        <translation>Rectangle width (m):</translation>
    </message>
    <message>
        <source>Výška obdélníku (m):</source>
        <translation>Rectangle height (m):</translation>
    </message>
    <message>
        <source>Koeficient zkreslení objektivu k1:</source>
        <translation>Lens distortion coefficient k1:</translation>
    </message>
    <message>
        <source>Odstranit kalibraci</source>
        <translation>Remove the calibration</translation>
    </message>
    <message>
        <source>Použít</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Všechny čtyři rohy jsou zadány: roh přesunete tažením, Esc vezme poslední zpět; body rovných hran přidáte volbou hran.</source>
        <translation>All four corners are set: drag a corner to move it, Esc takes the last one back; add straight-edge points by choosing edges.</translation>
    </message>
    <message>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Zpět</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Body kalibrace nebyly použity. Zavřít okno a zahodit je?</source>
        <translation>The calibration points were not applied. Close the window and drop them?</translation>
    </message>
    <message>
        <source>Další krok: klikněte na %1. roh obdélníku (v libovolném pořadí).</source>
        <translation>Next step: click corner %1 of the rectangle (in any order).</translation>
    </message>
    <message>
        <source>Další krok: zadejte šířku (strana nejbližší vodorovné) a výšku obdélníku v metrech.</source>
        <translation>Next step: type the width (the side nearest horizontal) and the height of the rectangle in metres.</translation>
    </message>
    <message>
        <source>Další krok: body rovných hran přidejte, jen ohýbá-li objektiv přímky; pak stiskněte „Použít“.</source>
        <translation>Next step: add straight-edge points only if the lens bends straight lines; then press “Apply”.</translation>
    </message>
    <message>
        <source>Rohy: %1 ze 4, hrany: %2</source>
        <translation>Corners: %1 of 4, edges: %2</translation>
    </message>
    <message>
        <source>Klikněte na všechny čtyři rohy obdélníku.</source>
        <translation>Click all four corners of the rectangle.</translation>
    </message>
    <message>
        <source>Šířka a výška obdélníku musí být čísla v metrech.</source>
        <translation>The rectangle&apos;s width and height must be numbers in metres.</translation>
    </message>
    <message>
        <source>Koeficient zkreslení musí být číslo.</source>
        <translation>The distortion coefficient must be a number.</translation>
    </message>
    <message>
        <source>Videosekvence byla zachycena s frekvencí</source>
        <translation>The video was captured at</translation>
    </message>
    <message>
        <source> obrázků / sekunda</source>
        <translation> frames / second</translation>
    </message>
    <message>
        <source>a přehrává se %1 obrázků / sekunda.</source>
        <translation>and played at %1 frames / second.</translation>
    </message>
    <message>
        <source>Čas mezi dvěma po sobě jdoucími snímky je </source>
        <translation>The time between two successive frames is </translation>
    </message>
    <message>
        <source> obrázků / sekunda.</source>
        <translation> frames / second.</translation>
    </message>
    <message>
        <source>1 µs &lt; dt &lt; 1 Gs</source>
        <translation>1 µs &lt; dt &lt; 1 Gs</translation>
    </message>
    <message>
        <source>Interval mezi dvěma obrázky</source>
        <translation>Interval between two frames</translation>
    </message>
    <message>
        <source>Výběr doby dt</source>
        <translation>Choosing the time dt</translation>
    </message>
    <message>
        <source>Použít přednastavenou hodnotu dt = </source>
        <translation>Use the preset value dt = </translation>
    </message>
    <message>
        <source>Vybrat jinou hodnotu:</source>
        <translation>Choose another value:</translation>
    </message>
    <message>
        <source>Kalkulačka</source>
        <translation>Calculator</translation>
    </message>
    <message>
        <source>sekund</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>Zadaná hodnota je: </source>
        <translation>The value entered is: </translation>
    </message>
    <message>
        <source>Tento řetězec znaků nepředstavuje přijatelné reálné číslo.</source>
        <translation>This string of characters is not an acceptable real number.</translation>
    </message>
    <message>
        <source>Tento řetězec znaků nepředstavuje přijatelný celistvý násobek.</source>
        <translation>This string of characters is not an acceptable whole number.</translation>
    </message>
    <message>
        <source>Řetězec znaků musí být tvořen znaménkem (výběrově), číslicemi, desetinnou čárkou (výběrově) a mantisou (výběrově).</source>
        <translation>The string must consist of a sign (optional), digits, a decimal comma (optional) and an exponent (optional).</translation>
    </message>
    <message>
        <source>Mantisa obsahuje &quot;E&quot; nebo &quot;e&quot; následuje znaménko (výběrově) a celé číslo.</source>
        <translation>The exponent contains &quot;E&quot; or &quot;e&quot; followed by a sign (optional) and a whole number.</translation>
    </message>
    <message>
        <source>Zadat úhel otočení soustavy souřadnic</source>
        <translation>Enter the rotation angle of the coordinate system</translation>
    </message>
    <message>
        <source>Úhel otočení soustavy souřadnic ve stupních</source>
        <translation>Rotation angle of the coordinate system in degrees</translation>
    </message>
    <message>
        <source>-180° &lt;= úhel &lt;= +180° v trigonometrickém směru</source>
        <translation>-180° &lt;= angle &lt;= +180° anticlockwise</translation>
    </message>
    <message>
        <source>Počet obrázků za sekundu</source>
        <translation>Frames per second</translation>
    </message>
    <message>
        <source>1 &lt;= počet obrázků za sekundu &lt;= 100 obrázků za sekundu</source>
        <translation>1 &lt;= frames per second &lt;= 100 frames per second</translation>
    </message>
    <message>
        <source>Zadat velikost úseku</source>
        <translation>Enter the length of the segment</translation>
    </message>
    <message>
        <source>Délka úseku v metrech</source>
        <translation>Length of the segment in metres</translation>
    </message>
    <message>
        <source>1 mm &lt; délka úseku &lt; 15 Tm</source>
        <translation>1 mm &lt; segment length &lt; 15 Tm</translation>
    </message>
    <message>
        <source>Poloměr hledání terče</source>
        <translation>Search radius of the target</translation>
    </message>
    <message>
        <source>Poloměr hledání (v pixelech)</source>
        <translation>Search radius (in pixels)</translation>
    </message>
    <message>
        <source>Maximální vzdálenost mezi dvěma po sobě jdoucími pozicemi terče je vyjádřena v počtu pixelů nezměněného obrazu.</source>
        <translation>The largest distance between two successive positions of the target, in pixels of the unscaled picture.</translation>
    </message>
    <message>
        <source>%1 &lt;= maximální vzdálenost &lt;= %2</source>
        <translation>%1 &lt;= largest distance &lt;= %2</translation>
    </message>
    <message>
        <source>Zadat číslo posledního sledovaného snímku</source>
        <translation>Enter the number of the last tracked frame</translation>
    </message>
    <message>
        <source>Číslo posledního snímku</source>
        <translation>Number of the last frame</translation>
    </message>
    <message>
        <source>První obrázek videosekvence ukazuje obrys předmětu.</source>
        <translation>The first frame of the video shows the object&apos;s outline.</translation>
    </message>
    <message>
        <source>%1 &lt;= číslo &lt;= %2</source>
        <translation>%1 &lt;= number &lt;= %2</translation>
    </message>
    <message>
        <source>Nakreslit poslední umístěné značky</source>
        <translation>Draw the last marks placed</translation>
    </message>
    <message>
        <source>Počet značek k nakreslení</source>
        <translation>Number of marks to draw</translation>
    </message>
    <message>
        <source>číslo &gt;= 1</source>
        <translation>number &gt;= 1</translation>
    </message>
    <message>
        <source>Zadat počet sledovaných bodů</source>
        <translation>Enter the number of tracked points</translation>
    </message>
    <message>
        <source>Počet značek na snímku</source>
        <translation>Number of marks per frame</translation>
    </message>
    <message>
        <source>Vyhledat snímek podle jeho čísla</source>
        <translation>Go to a frame by its number</translation>
    </message>
    <message>
        <source>Číslo nového snímku</source>
        <translation>Number of the new frame</translation>
    </message>
    <message>
        <source>zadat číslo sledovaného předmětu</source>
        <translation>enter the number of the tracked object</translation>
    </message>
    <message>
        <source>Číslo předmětu</source>
        <translation>Object number</translation>
    </message>
    <message>
        <source>Sledování lze provádět na jednom předmětu.</source>
        <translation>Tracking works on one object.</translation>
    </message>
    <message>
        <source>Počet snímků oddělujících dvě podobné značky</source>
        <translation>Number of frames between two similar marks</translation>
    </message>
    <message>
        <source>Počet snímků, o které se sekvence posune</source>
        <translation>Number of frames the video moves on</translation>
    </message>
    <message>
        <source>Video se automaticky posune o jeden nebo o více snímků po položení poslední značky.</source>
        <translation>The video moves on by one or more frames automatically after the last mark is placed.</translation>
    </message>
    <message>
        <source>Zadat hodnotu ležící v následujícím intervalu:</source>
        <translation>Enter a value in the following range:</translation>
    </message>
    <message>
        <source>°</source>
        <translation>°</translation>
    </message>
    <message>
        <source>Vytvoření souboru záchrany selhalo.</source>
        <translation>The recovery file could not be created.</translation>
    </message>
    <message>
        <source>Některé funkce programu nebudou fungovat.</source>
        <translation>Some functions of the program will not work.</translation>
    </message>
    <message>
        <source>Záchrannou kopii práce nelze zapsat: %1</source>
        <translation>The recovery copy of the work cannot be written: %1</translation>
    </message>
    <message>
        <source>Ruční označování|Umístit jednu nebo více značek a video se posune automaticky o jeden nebo více snímků</source>
        <translation>Marking by hand|Place one or more marks and the video moves on by one or more frames automatically</translation>
    </message>
    <message>
        <source>Průsvitka|Průsvitka nahrazuje průhledný papír, na kterém jsou dvě navzájem kolmé osy tvořící soustavu souřadnic</source>
        <translation>Overlay|The overlay stands in for a transparent sheet with two perpendicular axes forming a coordinate system</translation>
    </message>
    <message>
        <source>Střih videa|Střih videa umožňuje odebrat opakující se obrázky nebo změnit dobu mezi dvěma snímky, které sousedí s chybějícím snínkem</source>
        <translation>Video editing|Editing removes repeated frames or changes the time between the two frames around a missing one</translation>
    </message>
    <message>
        <source>Automatické označování|Nakreslit ručně obrys předmětu a program tento obrys vyhledá na následujících snímcích</source>
        <translation>Automatic marking|Draw the object&apos;s outline by hand and the program looks for it on the following frames</translation>
    </message>
    <message>
        <source>Nahrávání videa|Nahrávání z kamery připojené k počítači</source>
        <translation>Video recording|Recording from a camera connected to the computer</translation>
    </message>
    <message>
        <source>Zvětšit nebo zmenšit snímek|Umístit kurzor myši nad oblast, kterou chcete zvětšit nebo zmenšit</source>
        <translation>Zoom the frame in or out|Put the mouse pointer over the area to zoom in or out</translation>
    </message>
    <message>
        <source>Posunutí|Zvětšení snímku musí být větší než 100%</source>
        <translation>Pan|The frame must be zoomed above 100%</translation>
    </message>
    <message>
        <source>Přesouvání snímku ve svém rámu je možné pouze tehdy, je-li zvětšení větší než 100%.</source>
        <translation>The frame can be moved within its border only when it is zoomed above 100%.</translation>
    </message>
    <message>
        <source>Definovat měřítko|Kalibrovat rozměry obrazu zadáním vzdálenosti dvou bodů</source>
        <translation>Set the scale|Calibrate the picture&apos;s size by the distance between two points</translation>
    </message>
    <message>
        <source>Definovat svislé měřítko| Kalibrovat rozměry obrazu zadáním vzdálenosti dvou bodů </source>
        <translation>Set the vertical scale| Calibrate the picture&apos;s size by the distance between two points </translation>
    </message>
    <message>
        <source>Definovat vodorovné měřítko| Kalibrovat rozměry obrazu zadáním vzdálenosti dvou bodů </source>
        <translation>Set the horizontal scale| Calibrate the picture&apos;s size by the distance between two points </translation>
    </message>
    <message>
        <source>Umístit značky na trajektorii|Zatrhnout postupné polohy projektilu. Animace postoupí automaticky</source>
        <translation>Place marks on the trajectory|Mark the successive positions of the projectile. The video moves on automatically</translation>
    </message>
    <message>
        <source>Vybrat, přemístit nebo otočit soustavu souřadnou|Definovat počátek kartézské souřadné soustavy. Hodnoty souřadnic budou záviset na této volbě</source>
        <translation>Choose, move or turn the coordinate system|Set the origin of the Cartesian coordinate system. The coordinates depend on this choice</translation>
    </message>
    <message>
        <source>Použít průsvitku|Použít průsvitku k vysvětlení relativnosti pohybů</source>
        <translation>Use the overlay|Use the overlay to show that motion is relative</translation>
    </message>
    <message>
        <source>Nakreslit obrys|Nakreslit na snímku obrysy sledovaného předmětu. Tento obrázek bude prvním snímkem sekvence</source>
        <translation>Draw the outline|Draw the outline of the tracked object on the frame. This frame will be the first of the sequence</translation>
    </message>
    <message>
        <source>Nakreslit oblast k ignorování|Obdélníková oblast pozadí, která bude ignorována, protože je stejné barvy jako sledovaný předmět</source>
        <translation>Draw an area to ignore|A rectangular area of the background that is ignored because it has the tracked object&apos;s colour</translation>
    </message>
    <message>
        <source>Opravit polohu|Po sledování: přejít na snímek, kde předmět nebyl nalezen nebo byl označen jinde, a klepnout na předmět; sledování pokračuje od tohoto snímku</source>
        <translation>Fix position|After tracking: go to a frame where the object was not found or was marked elsewhere and click the object; tracking goes on from that frame</translation>
    </message>
    <message>
        <source>Přemístit značku|Přemístit značku na obrázku pomocí myši</source>
        <translation>Move a mark|Move a mark on the picture with the mouse</translation>
    </message>
    <message>
        <source>Smazat značky|Smazat jednu značku; smazat více značek v obdélníkové oblasti; smazat značky na obrázku</source>
        <translation>Erase marks|Erase one mark; erase the marks in a rectangular area; erase the marks on the frame</translation>
    </message>
    <message>
        <source>Pojmenovat předměty|Zadat studovaným předmětům jména</source>
        <translation>Name the objects|Give the objects studied their names</translation>
    </message>
    <message>
        <source>Kalibrace roviny|Kamera se na rovinu pohybu nedívá kolmo nebo objektiv ohýbá přímky: klikněte na rohy obdélníku v rovině pohybu a zadejte jeho rozměry</source>
        <translation>Plane calibration|The camera does not look square at the plane of motion or its lens bends straight lines: click the corners of a rectangle in the plane of motion and type its size</translation>
    </message>
    <message>
        <source>Skrýt/zobrazit snímek|Snímek, který je zobrazen inverzně nebude ve výstupu střihu zobrazen</source>
        <translation>Hide/show a frame|A frame shown inverted will not be in the edited video</translation>
    </message>
    <message>
        <source>Skrýt/zobrazit řadu snímků|Snímky, které jsou zobrazeny inverzně nebudou ve výstupu střihu zobrazeny</source>
        <translation>Hide/show a series of frames|Frames shown inverted will not be in the edited video</translation>
    </message>
    <message>
        <source>Změnit časový okamžik přiřazený snímku|Ve videosekvenci chybí snímek a je nutné změnit dobu mezi dvěma snímky, které jej obklopují</source>
        <translation>Change the time of a frame|A frame is missing from the video and the time between the two frames around it must be changed</translation>
    </message>
    <message>
        <source>Uložit střih|Exportovat střih do videosouboru</source>
        <translation>Save the edit|Export the edit to a video file</translation>
    </message>
    <message>
        <source>Tabulka hodnot</source>
        <translation>Table of values</translation>
    </message>
    <message>
        <source>Časové závislosti</source>
        <translation>Time graphs</translation>
    </message>
    <message>
        <source>Trajektorie</source>
        <translation>Trajectory</translation>
    </message>
    <message>
        <source>Vektory</source>
        <translation>Vectors</translation>
    </message>
    <message>
        <source>Osobní vzorce</source>
        <translation>Own formulas</translation>
    </message>
    <message>
        <source>Konvertovat video na obrázky</source>
        <translation>Convert a video to pictures</translation>
    </message>
    <message>
        <source>Konvertovat obrázky na video</source>
        <translation>Convert pictures to a video</translation>
    </message>
    <message>
        <source>Přehrát</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Zastavit</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>První snímek</source>
        <translation>First frame</translation>
    </message>
    <message>
        <source>Předchozí snímek</source>
        <translation>Previous frame</translation>
    </message>
    <message>
        <source>Následující snímek</source>
        <translation>Next frame</translation>
    </message>
    <message>
        <source>Poslední snímek</source>
        <translation>Last frame</translation>
    </message>
    <message>
        <source>Vyhledat</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Číslo snímku a jejich celkový počet|Levé tlačítko = zadat číslo nového snímku pomocí klávesnice</source>
        <translation>Frame number and frame count|Left button = type the number of a new frame</translation>
    </message>
    <message>
        <source>Počet značek|Celkový počet umístěných značek</source>
        <translation>Number of marks|The total number of marks placed</translation>
    </message>
    <message>
        <source>Zvětšení snímku|Zvětšení snímku; levé tlačítko = vrátit na 100%</source>
        <translation>Zoom|Zoom of the frame; left button = back to 100%</translation>
    </message>
    <message>
        <source>Úhel otočení soustavy souřadnic|Levé tlačítko = zadat úhel otočení soustavy souřadnic pomocí klávesnice</source>
        <translation>Rotation angle of the coordinate system|Left button = type the rotation angle of the coordinate system</translation>
    </message>
    <message>
        <source> 0°</source>
        <translation> 0°</translation>
    </message>
    <message>
        <source>|Levé tlačítko (nebo klávesa Enter) = umístit značku ; pravé tlačítko (nebo klávesa Esc) = zrušit ; klávesa Ctrl + šipka směru = přesunout ukazatel myši</source>
        <translation>|Left button (or Enter) = place a mark ; right button (or Esc) = cancel ; Ctrl + arrow key = move the mouse pointer</translation>
    </message>
    <message>
        <source>|Levé tlačítko = táhnout-pustit</source>
        <translation>|Left button = drag and drop</translation>
    </message>
    <message>
        <source>|Levé tlačítko (nebo klávesa Enter) = umístit počátek ; pravé tlačítko (nebo klávesa Esc) = zrušit ; klávesa Ctrl + šipka směru = přesunout ukazatel myši</source>
        <translation>|Left button (or Enter) = place the origin ; right button (or Esc) = cancel ; Ctrl + arrow key = move the mouse pointer</translation>
    </message>
    <message>
        <source>|Levé tlačítko = smazat značku pod kurzorem myši; pravé tlačítko = smazat značky na obrázku</source>
        <translation>|Left button = erase the mark under the mouse pointer; right button = erase the marks on the frame</translation>
    </message>
    <message>
        <source>|Levé tlačítko = táhnout-pustit ; pravé tlačítko nebo Esc = zrušit; klávesy + a - = velikost průsvitky</source>
        <translation>|Left button = drag and drop ; right button or Esc = cancel; keys + and - = size of the overlay</translation>
    </message>
    <message>
        <source>|Levé tlačítko = zvětšit ; pravé tlačítko = zmenšit ; stlačit současně klávesu Ctrl pro zpomalení postupu</source>
        <translation>|Left button = zoom in ; right button = zoom out ; hold Ctrl to go slower</translation>
    </message>
    <message>
        <source>|Posunutí snímku</source>
        <translation>|Moving the frame</translation>
    </message>
    <message>
        <source>|Levé tlačítko = táhnout-pustit konec měřítka nebo celé měřítko ; pravé tlačítko (nebo klávesa Esc) = odebrat konec měřítka</source>
        <translation>|Left button = drag an end of the scale or the whole scale ; right button (or Esc) = remove an end of the scale</translation>
    </message>
    <message>
        <source>|Levé tlačítko (nebo klávesa Enter) = definovat konec ; pravé tlačítko (nebo klávesa Esc) = zrušit ; klavesa Ctrl + šipka směru = přesunout ukazatel myši</source>
        <translation>|Left button (or Enter) = set an end ; right button (or Esc) = cancel ; Ctrl + arrow key = move the mouse pointer</translation>
    </message>
    <message>
        <source>Měří se v rovině kalibrace.</source>
        <translation>Measuring in the calibrated plane.</translation>
    </message>
    <message>
        <source>Kalibrace roviny odstraněna.</source>
        <translation>Plane calibration removed.</translation>
    </message>
    <message>
        <source>Vlastnosti zařízení pro zachytávání|Rychlost závěrky, jas, kontrast, ...</source>
        <translation>Capture device properties|Shutter speed, brightness, contrast, ...</translation>
    </message>
    <message>
        <source>Uložit videosoubor</source>
        <translation>Save the video file</translation>
    </message>
    <message>
        <source>Videosoubor (*.avi)|*.avi</source>
        <translation>Video file (*.avi)|*.avi</translation>
    </message>
    <message>
        <source>Později</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Tato nahrávka nebyla uložena:</source>
        <translation>This recording has not been saved:</translation>
    </message>
    <message>
        <source>Přejete si ji uložit nyní?</source>
        <translation>Do you want to save it now?</translation>
    </message>
    <message>
        <source>Soubor byl úspěšně uložen:</source>
        <translation>The file was saved:</translation>
    </message>
    <message>
        <source>Kameru nelze spustit.</source>
        <translation>The camera cannot be started.</translation>
    </message>
    <message>
        <source>Nebyla nalezena ani vybrána žádná kamera.</source>
        <translation>No camera was found or chosen.</translation>
    </message>
    <message>
        <source>Ověřte, že je kamera připojena, že ji právě nepoužívá jiný program a že máte oprávnění ji používat (skupina „video“); potom ji zvolte v nastavení záznamu.</source>
        <translation>Check that the camera is connected, that no other program is using it and that you may use it (the “video” group); then choose it in the recording settings.</translation>
    </message>
    <message>
        <source>Spustit nebo zastavit nahrávání|Komprese za běhu spotřebovává přídavné materiální zdroje</source>
        <translation>Start or stop recording|Compressing while recording needs extra computing power</translation>
    </message>
    <message>
        <source>Vybrat zařízení pro zachytávání</source>
        <translation>Choose the capture device</translation>
    </message>
    <message>
        <source>Vybrat si kodek pro kompresi</source>
        <translation>Choose a compression codec</translation>
    </message>
    <message>
        <source>Formát nahrávání|Šířka a výška obrazu v pixelech</source>
        <translation>Recording format|Picture width and height in pixels</translation>
    </message>
    <message>
        <source>Snímková frekvence obrázků|počet obrázků za sekundu</source>
        <translation>Frame rate|frames per second</translation>
    </message>
    <message>
        <source>Doba nahrávání a jeho zpoždění</source>
        <translation>Recording time and delay</translation>
    </message>
    <message>
        <source>Vlastnosti zařízení pro zachytávání (vybrané zařízení žádné nenabízí)|Vybrané zařízení nenabízí žádné vlastnosti, které by bylo možné nastavit.</source>
        <translation>Capture device properties (the chosen device offers none)|The chosen device offers no properties that could be set.</translation>
    </message>
    <message>
        <source>Videosoubor (*.avi,*.mpg,*.mpeg,*.wmv,*.mov)|*.avi;*.mpg;*.mpeg;*.wmv;*.mov;*.mp4;*.m4v;*.mkv;*.3gp;*.webm;*.mts|Soubor Motilab (*.mlb)|*.mlb|Všechny soubory (*.*)|*</source>
        <translation>Video file (*.avi,*.mpg,*.mpeg,*.wmv,*.mov)|*.avi;*.mpg;*.mpeg;*.wmv;*.mov;*.mp4;*.m4v;*.mkv;*.3gp;*.webm;*.mts|Motilab file (*.mlb)|*.mlb|All files (*.*)|*</translation>
    </message>
    <message>
        <source>Není možné otevřít tento videosoubor.</source>
        <translation>This video file cannot be opened.</translation>
    </message>
    <message>
        <source>Ověřte, že nebyl přemístěn.</source>
        <translation>Check that it has not been moved.</translation>
    </message>
    <message>
        <source>Obnovit</source>
        <translation>Recover</translation>
    </message>
    <message>
        <source>Zahodit</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Motilab minule nebyl řádně ukončen.</source>
        <translation>Motilab did not close properly last time.</translation>
    </message>
    <message>
        <source>Byla nalezena záchranná kopie neuložené práce</source>
        <translation>A recovery copy of unsaved work was found</translation>
    </message>
    <message>
        <source>projektu:</source>
        <translation>project:</translation>
    </message>
    <message>
        <source>Obnovit: otevřít ji a pokračovat v práci</source>
        <translation>Recover: open it and go on working</translation>
    </message>
    <message>
        <source>Zahodit: kopii smazat</source>
        <translation>Discard: delete the copy</translation>
    </message>
    <message>
        <source>Později: kopii ponechat do příštího spuštění</source>
        <translation>Later: keep the copy until the next start</translation>
    </message>
    <message>
        <source>Pokračovat</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Uložit práci do souboru</source>
        <translation>Save the work to a file</translation>
    </message>
    <message>
        <source>Zrušit otevření</source>
        <translation>Cancel opening</translation>
    </message>
    <message>
        <source>Zrušit ukončení</source>
        <translation>Cancel quitting</translation>
    </message>
    <message>
        <source>Ignorovat záchranu a pokračovat</source>
        <translation>Ignore the recovery and continue</translation>
    </message>
    <message>
        <source>Nahrát soubor MLB</source>
        <translation>Load an MLB file</translation>
    </message>
    <message>
        <source>Otevřít videosoubor</source>
        <translation>Open a video file</translation>
    </message>
    <message>
        <source>Konec</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Ukončit práci s programem</source>
        <translation>Quit the program</translation>
    </message>
    <message>
        <source>Soubor</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Otevřít</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>videosekvenci</source>
        <translation>video</translation>
    </message>
    <message>
        <source>soubor MLB</source>
        <translation>MLB file</translation>
    </message>
    <message>
        <source>Otevřít předchozí soubor</source>
        <translation>Open a recent file</translation>
    </message>
    <message>
        <source>Zavřít video</source>
        <translation>Close the video</translation>
    </message>
    <message>
        <source>Vlastnosti videosekvence</source>
        <translation>Video properties</translation>
    </message>
    <message>
        <source>AVI (vlastní čtečka)</source>
        <translation>AVI (own reader)</translation>
    </message>
    <message>
        <source>Zobrazení</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Zrušit  (Ctrl A)</source>
        <translation>Undo  (Ctrl A)</translation>
    </message>
    <message>
        <source>Barvy</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>Lupa</source>
        <translation>Magnifier</translation>
    </message>
    <message>
        <source>Skrýt snímek</source>
        <translation>Hide the frame</translation>
    </message>
    <message>
        <source>Jít na</source>
        <translation>Go to</translation>
    </message>
    <message>
        <source>poslední označovaný snímek</source>
        <translation>last marked frame</translation>
    </message>
    <message>
        <source>snímek č. ...</source>
        <translation>frame no. ...</translation>
    </message>
    <message>
        <source>Velikost</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>malá</source>
        <translation>small</translation>
    </message>
    <message>
        <source>střední</source>
        <translation>medium</translation>
    </message>
    <message>
        <source>velká</source>
        <translation>large</translation>
    </message>
    <message>
        <source>Číslování</source>
        <translation>Numbering</translation>
    </message>
    <message>
        <source>pod značkou</source>
        <translation>below the mark</translation>
    </message>
    <message>
        <source>vpravo od značky</source>
        <translation>right of the mark</translation>
    </message>
    <message>
        <source>žádné</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Nakreslit</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>poslední značku</source>
        <translation>the last mark</translation>
    </message>
    <message>
        <source>všechny značky</source>
        <translation>all marks</translation>
    </message>
    <message>
        <source>jiné ...</source>
        <translation>other ...</translation>
    </message>
    <message>
        <source>Smazat</source>
        <translation>Erase</translation>
    </message>
    <message>
        <source>značky</source>
        <translation>marks</translation>
    </message>
    <message>
        <source>průsvitka</source>
        <translation>overlay</translation>
    </message>
    <message>
        <source>soustava souřadnic</source>
        <translation>coordinate system</translation>
    </message>
    <message>
        <source>měřítko</source>
        <translation>scale</translation>
    </message>
    <message>
        <source>všechno</source>
        <translation>everything</translation>
    </message>
    <message>
        <source>Nastavení</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Měření</source>
        <translation>Measurement</translation>
    </message>
    <message>
        <source>Kalibrace roviny...</source>
        <translation>Plane calibration...</translation>
    </message>
    <message>
        <source>Interval mezi dvěma snímky</source>
        <translation>Interval between two frames</translation>
    </message>
    <message>
        <source>Počet značek na jeden snímek</source>
        <translation>Number of marks per frame</translation>
    </message>
    <message>
        <source>jedna</source>
        <translation>one</translation>
    </message>
    <message>
        <source>dvě</source>
        <translation>two</translation>
    </message>
    <message>
        <source>tři</source>
        <translation>three</translation>
    </message>
    <message>
        <source>Kvůli přehlednosti nelze umístit více než jednu značku na snímek a průsvitku.</source>
        <translation>For clarity, no more than one mark per frame can be placed with the overlay.</translation>
    </message>
    <message>
        <source>Automaticky posunout</source>
        <translation>Move on automatically</translation>
    </message>
    <message>
        <source>o jeden snímek</source>
        <translation>by one frame</translation>
    </message>
    <message>
        <source>Měřítka</source>
        <translation>Scales</translation>
    </message>
    <message>
        <source>Délka vodorovného měřítka</source>
        <translation>Length of the horizontal scale</translation>
    </message>
    <message>
        <source>Délka svislého měřítka</source>
        <translation>Length of the vertical scale</translation>
    </message>
    <message>
        <source>Úhel otočení soustavy souřadnic</source>
        <translation>Rotation angle of the coordinate system</translation>
    </message>
    <message>
        <source>Změnit směr osy x</source>
        <translation>Reverse the x axis</translation>
    </message>
    <message>
        <source>Změnit směr osy y</source>
        <translation>Reverse the y axis</translation>
    </message>
    <message>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Nápověda Motilab</source>
        <translation>Motilab help</translation>
    </message>
    <message>
        <source>O programu</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Zvětšit</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Přemístit obrázek v jeho rámu</source>
        <translation>Move the picture within its border</translation>
    </message>
    <message>
        <source>Umístit značky</source>
        <translation>Place marks</translation>
    </message>
    <message>
        <source>Zadat měřítko</source>
        <translation>Set the scale</translation>
    </message>
    <message>
        <source>Zadat svislé měřítko</source>
        <translation>Set the vertical scale</translation>
    </message>
    <message>
        <source>Zadat vodorovné měřítko</source>
        <translation>Set the horizontal scale</translation>
    </message>
    <message>
        <source>Vybrat soustavu souřadnou</source>
        <translation>Choose the coordinate system</translation>
    </message>
    <message>
        <source>Použít průsvitku</source>
        <translation>Use the overlay</translation>
    </message>
    <message>
        <source>Přemístit značku</source>
        <translation>Move a mark</translation>
    </message>
    <message>
        <source>Smazat značky</source>
        <translation>Erase marks</translation>
    </message>
    <message>
        <source>Nakreslit obrys předmětu</source>
        <translation>Draw the object&apos;s outline</translation>
    </message>
    <message>
        <source>Nakreslit oblast k ignorování</source>
        <translation>Draw an area to ignore</translation>
    </message>
    <message>
        <source>Opravit polohu</source>
        <translation>Fix position</translation>
    </message>
    <message>
        <source>Měření pohybu z videa pro hodiny fyziky.</source>
        <translation>Measuring motion from video for physics lessons.</translation>
    </message>
    <message>
        <source>Tento snímek se objeví ve výsledném střihu videa</source>
        <translation>This frame will appear in the edited video</translation>
    </message>
    <message>
        <source>Tento snímek se neobjeví ve výsledném střihu videa</source>
        <translation>This frame will not appear in the edited video</translation>
    </message>
    <message>
        <source>Tento snímek nebude viditelný ve výsledném střihu videa.</source>
        <translation>This frame will not be visible in the edited video.</translation>
    </message>
    <message>
        <source>Skrytý snímek je zobrazen inverzně.</source>
        <translation>A hidden frame is shown inverted.</translation>
    </message>
    <message>
        <source>Značky umístěné na tento snímek budou smazány.</source>
        <translation>The marks placed on this frame will be erased.</translation>
    </message>
    <message>
        <source>Tento snímek bude znovu viditelný ve výsledném střihu videa.</source>
        <translation>This frame will be visible in the edited video again.</translation>
    </message>
    <message>
        <source>Nezobrazovat tento dialog</source>
        <translation>Do not show this dialog</translation>
    </message>
    <message>
        <source>Během vytváření videosouboru nastala chyba: </source>
        <translation>An error occurred while writing the video file: </translation>
    </message>
    <message>
        <source>Střih Motilab</source>
        <translation>Motilab edit</translation>
    </message>
    <message>
        <source>Ve vybrané složce již existuje soubor stejného názvu.</source>
        <translation>A file of the same name already exists in the chosen folder.</translation>
    </message>
    <message>
        <source>Vyberte jiný název souboru nebo jinou složku.</source>
        <translation>Choose another file name or another folder.</translation>
    </message>
    <message>
        <source>Uložit video ve formě obrazových souborů</source>
        <translation>Save the video as picture files</translation>
    </message>
    <message>
        <source>Bitmapový soubor (*.bmp)|*.bmp</source>
        <translation>Bitmap file (*.bmp)|*.bmp</translation>
    </message>
    <message>
        <source>Soubory byly úspěšně uloženy.</source>
        <translation>The files were saved.</translation>
    </message>
    <message>
        <source>Vyberete několik obrazových souborů.</source>
        <translation>Choose several picture files.</translation>
    </message>
    <message>
        <source>Několik klávesových zkratek ve Windows :</source>
        <translation>Some keyboard shortcuts:</translation>
    </message>
    <message>
        <source>    Ctrl + A : vybrat vše</source>
        <translation>    Ctrl + A : select all</translation>
    </message>
    <message>
        <source>    Shift + šipka směru : vybrat několik sousedních částí</source>
        <translation>    Shift + arrow key : select several neighbouring items</translation>
    </message>
    <message>
        <source>    Ctrl + levé tlačítko myši : vybrat část nezávislou na ostatních</source>
        <translation>    Ctrl + left mouse button : select an item on its own</translation>
    </message>
    <message>
        <source>Vybrat obrázek</source>
        <translation>Choose a picture</translation>
    </message>
    <message>
        <source>Bitmapový soubor (*.bmp)|*.bmp|Obrázky (*.bmp;*.png;*.jpg;*.jpeg)|*.bmp;*.png;*.jpg;*.jpeg</source>
        <translation>Bitmap file (*.bmp)|*.bmp|Pictures (*.bmp;*.png;*.jpg;*.jpeg)|*.bmp;*.png;*.jpg;*.jpeg</translation>
    </message>
    <message>
        <source>Počítat se skutečným časem</source>
        <translation>Use the real time</translation>
    </message>
    <message>
        <source>Ponechat</source>
        <translation>Keep</translation>
    </message>
    <message>
        <source>Počítat se skutečným časem?</source>
        <translation>Use the real time?</translation>
    </message>
    <message>
        <source>Doba mezi snímky bude %1 s místo %2 s; lze ji změnit v nabídce Měření › Interval mezi dvěma snímky.</source>
        <translation>The time between frames will be %1 s instead of %2 s; it can be changed in the menu Measurement › Interval between two frames.</translation>
    </message>
    <message>
        <source>Kontrola snímků %p %</source>
        <translation>Checking frames %p %</translation>
    </message>
    <message>
        <source>Hledání chybějících a opakovaných snímků</source>
        <translation>Looking for missing and repeated frames</translation>
    </message>
    <message>
        <source>×</source>
        <translation>×</translation>
    </message>
    <message>
        <source>Zastavit kontrolu snímků</source>
        <translation>Stop checking the frames</translation>
    </message>
    <message>
        <source>Opravit</source>
        <translation>Correct</translation>
    </message>
    <message>
        <source> Opravit časy snímků?</source>
        <translation> Correct the frame times?</translation>
    </message>
    <message>
        <source>Opakované snímky se skryjí a snímky po chybějících se posunou na svůj skutečný čas. Obojí lze změnit v režimu střihu.</source>
        <translation>Repeated frames will be hidden and the frames after missing ones moved to their real time. Both can be changed in the editing mode.</translation>
    </message>
    <message>
        <source>Označování je hotovo.</source>
        <translation>Marking is finished.</translation>
    </message>
    <message>
        <source>Přejete si zachovat tato data?</source>
        <translation>Do you want to keep these data?</translation>
    </message>
    <message>
        <source>Nové značky nahradí dříve umístěné značky.</source>
        <translation>The new marks will replace the marks placed before.</translation>
    </message>
    <message>
        <source>„Uložit“ převezme nalezené polohy jako značky, „Pokračovat“ ponechá dosavadní značky beze změny.</source>
        <translation>&quot;Save&quot; takes the positions found as marks, &quot;Continue&quot; leaves the marks as they are.</translation>
    </message>
    <message>
        <source>Na těchto snímcích se obraz předmětu neshodoval s jeho obrysem nebo neodpovídal jeho pohybu, a proto nedostaly značku. Označte je ručně, nebo nakreslete obrys znovu.</source>
        <translation>On these frames the object&apos;s picture did not match its outline or its motion, so they got no mark. Mark them by hand, or draw the outline again.</translation>
    </message>
    <message>
        <source>Nástrojem „Opravit polohu“ klepněte na předmět na takovém snímku: snímek dostane značku a sledování pokračuje od něj.</source>
        <translation>With the “Fix position” tool, click the object on such a frame: the frame gets a mark and tracking goes on from it.</translation>
    </message>
    <message>
        <source>Sledování: snímek %1 z %2, shoda %3</source>
        <translation>Tracking: frame %1 of %2, match %3</translation>
    </message>
    <message>
        <source>Číslo předmětu|Sledování a automatické označování lze provádět pouze na jednom předmětu</source>
        <translation>Object number|Tracking and automatic marking work on one object only</translation>
    </message>
    <message>
        <source>Vybrat sekvenci|První snímek sekvence ukazuje obrys předmětu. vyberte poslední snímek</source>
        <translation>Choose the sequence|The first frame of the sequence shows the object&apos;s outline. Choose the last frame</translation>
    </message>
    <message>
        <source>Spustit/ukončit automatické označování|Sledování předmětu a automatické označování po sobě jdoucích poloh</source>
        <translation>Start/stop automatic marking|Tracking the object and marking its successive positions automatically</translation>
    </message>
    <message>
        <source>Smazat obrys a značky|Smazat pouze obrys a viditelné značky</source>
        <translation>Erase the outline and marks|Erase only the outline and the visible marks</translation>
    </message>
    <message>
        <source>Zastavit automatické označování|Zastavit automatické označování, aniž bychom měnili dříve nakreslený obrys tělesa. </source>
        <translation>Stop automatic marking|Stop automatic marking without changing the object&apos;s outline drawn before. </translation>
    </message>
    <message>
        <source>Smazat poslední oblast k ignorování|Smazat oblasti v obráceném pořadí než při jejich vytváření</source>
        <translation>Erase the last area to ignore|Erase the areas in the reverse order of their drawing</translation>
    </message>
    <message>
        <source>obrys předmětu</source>
        <translation>object&apos;s outline</translation>
    </message>
    <message>
        <source>nezpracovávané oblasti</source>
        <translation>areas ignored</translation>
    </message>
    <message>
        <source>Tvar obrysu</source>
        <translation>Outline shape</translation>
    </message>
    <message>
        <source>volný</source>
        <translation>free</translation>
    </message>
    <message>
        <source>lomená čára</source>
        <translation>polyline</translation>
    </message>
    <message>
        <source>kruh</source>
        <translation>circle</translation>
    </message>
    <message>
        <source>Poloměr hledání</source>
        <translation>Search radius</translation>
    </message>
    <message>
        <source>20 pixelů</source>
        <translation>20 pixels</translation>
    </message>
    <message>
        <source>40 pixelů</source>
        <translation>40 pixels</translation>
    </message>
    <message>
        <source>60 pixelů</source>
        <translation>60 pixels</translation>
    </message>
    <message>
        <source>Ukázat oblast hledání</source>
        <translation>Show the search area</translation>
    </message>
    <message>
        <source>Výpočet rychlosti nebo zrychlení vyžaduje nejméně pět značek na trajektorii kvůli věrohodnosti.</source>
        <translation>Computing a velocity or an acceleration needs at least five marks on the trajectory to be reliable.</translation>
    </message>
    <message>
        <source>Nejprve zadejte za pomoci známé délky měřítko.</source>
        <translation>First set the scale with a known length.</translation>
    </message>
    <message>
        <source>Použijte tlačítko Měřítko.</source>
        <translation>Use the Scale button.</translation>
    </message>
    <message>
        <source>Máte vybráno současné označení poloh %1 předmětů.</source>
        <translation>You have chosen to mark the positions of %1 objects at once.</translation>
    </message>
    <message>
        <source>Nejprve umístěte alespoň tři značky na předmět.</source>
        <translation>First place at least three marks on the object.</translation>
    </message>
    <message>
        <source>Použijte tlačítko Značky.</source>
        <translation>Use the Marks button.</translation>
    </message>
    <message>
        <source>Nejprve umístěte počátek soustavy souřadnic.</source>
        <translation>First place the origin of the coordinate system.</translation>
    </message>
    <message>
        <source>Použijte tlačítko Souřadnice.</source>
        <translation>Use the Coordinates button.</translation>
    </message>
    <message>
        <source>Nejprve umístěte alespoň tři značky na trajektorii.</source>
        <translation>First place at least three marks on the trajectory.</translation>
    </message>
    <message>
        <source>Za pomoci myši, táhněte-pusťte průsvitku a poté označte polohu předmětu.</source>
        <translation>Drag and drop the overlay with the mouse, then mark the object&apos;s position.</translation>
    </message>
    <message>
        <source>Zadat název</source>
        <translation>Enter a name</translation>
    </message>
    <message>
        <source>Jméno předmětu je přednastaveno (například « Bod č.1 »).</source>
        <translation>The object&apos;s name is preset (for example « Point no. 1 »).</translation>
    </message>
    <message>
        <source>Kvůli přehlednosti výsledků je však vhodné pojmenovat předmět více vysvětlujícím způsobem.</source>
        <translation>For clear results, though, it is better to give the object a more telling name.</translation>
    </message>
    <message>
        <source>Výpočetní jednotka detekovala chybu. Běžící operace bude zrušena.</source>
        <translation>The processor detected an error. The running operation will be cancelled.</translation>
    </message>
    <message>
        <source>Použití: motilab [SOUBOR] [volby]</source>
        <translation>Usage: motilab [FILE] [options]</translation>
    </message>
    <message>
        <source>SOUBOR: video nebo projekt (*.mlb), který se otevře.</source>
        <translation>FILE: a video or a project (*.mlb) to open.</translation>
    </message>
    <message>
        <source>--zoom PROCENTA</source>
        <translation>--zoom PERCENT</translation>
    </message>
    <message>
        <source>zvětší otevřené video kolem středu</source>
        <translation>magnifies the opened video around its centre</translation>
    </message>
    <message>
        <source>otevře okno výsledků v tomto zobrazení</source>
        <translation>opens the results window on this view</translation>
    </message>
    <message>
        <source>--key KLÁVESY</source>
        <translation>--key KEYS</translation>
    </message>
    <message>
        <source>pošle klávesy grafu okna výsledků (s --results)</source>
        <translation>sends keys to the results window&apos;s graph (with --results)</translation>
    </message>
    <message>
        <source>--menu CESTA</source>
        <translation>--menu PATH</translation>
    </message>
    <message>
        <source>vybere položku nabídky okna výsledků (s --results)</source>
        <translation>triggers a menu item of the results window (with --results)</translation>
    </message>
    <message>
        <source>--window NÁZEV</source>
        <translation>--window NAME</translation>
    </message>
    <message>
        <source>ukáže jedno z oken programu</source>
        <translation>shows one of the program&apos;s windows</translation>
    </message>
    <message>
        <source>--screenshot VÝSTUP.png</source>
        <translation>--screenshot OUT.png</translation>
    </message>
    <message>
        <source>uloží obrázek okna a skončí (bez dialogů)</source>
        <translation>writes a picture of the window and quits (no dialogs)</translation>
    </message>
    <message>
        <source>--save-as VÝSTUP.mlb</source>
        <translation>--save-as OUT.mlb</translation>
    </message>
    <message>
        <source>uloží otevřený soubor jako projekt a skončí (bez dialogů)</source>
        <translation>saves the opened file as a project and quits (no dialogs)</translation>
    </message>
    <message>
        <source>zobrazí verzi</source>
        <translation>show the version</translation>
    </message>
    <message>
        <source>zobrazí tuto nápovědu</source>
        <translation>show this help</translation>
    </message>
    <message>
        <source>S --screenshot nebo --save-as jdou zprávy na standardní chybový výstup; návratový kód je 0 při úspěchu, 1 po varování nebo selhání, 2 pro chybný příkaz.</source>
        <translation>With --screenshot or --save-as messages go to standard error; the exit code is 0 on success, 1 after a warning or a failure, 2 for a wrong command line.</translation>
    </message>
    <message>
        <source>NÁZEV okna: %1</source>
        <translation>Window NAME: %1</translation>
    </message>
    <message>
        <source>Obrázek „%1“ nelze zapsat. Vyberte jinou složku nebo uvolněte místo na disku.</source>
        <translation>The picture &quot;%1&quot; cannot be written. Choose another folder or free some disk space.</translation>
    </message>
    <message>
        <source>Soubor „%1“ není obrázek. Vyberte obrázky BMP, JPEG nebo PNG.</source>
        <translation>The file &quot;%1&quot; is not a picture. Choose BMP, JPEG or PNG pictures.</translation>
    </message>
    <message>
        <source>Neznámá chyba</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>Videosoubor „%1“ nelze začít zapisovat. Vyberte jinou složku.</source>
        <translation>The video file &quot;%1&quot; cannot be started. Choose another folder.</translation>
    </message>
    <message>
        <source>Snímek %1 nelze zapsat. Uvolněte místo na disku a zkuste to znovu.</source>
        <translation>Frame %1 cannot be written. Free some disk space and try again.</translation>
    </message>
    <message>
        <source>Videosoubor nelze dokončit. Uvolněte místo na disku a zkuste to znovu.</source>
        <translation>The video file cannot be finished. Free some disk space and try again.</translation>
    </message>
    <message>
        <source>Není žádný snímek k zápisu: střih skrývá všechny snímky.</source>
        <translation>There is no frame to write: the edit hides all frames.</translation>
    </message>
    <message>
        <source>Snímek %1 zdrojového videa nelze přečíst.</source>
        <translation>Frame %1 of the source video cannot be read.</translation>
    </message>
    <message>
        <source>Zapsáno jen %1 snímků z %2.</source>
        <translation>Only %1 frames of %2 were written.</translation>
    </message>
    <message>
        <source>Nejsou vybrány žádné obrázky nebo chybí snímková frekvence.</source>
        <translation>No pictures are chosen or the frame rate is missing.</translation>
    </message>
    <message>
        <source>Obrázek „%1“ má jiný rozměr než první obrázek; všechny obrázky musí mít stejný rozměr.</source>
        <translation>The picture &quot;%1&quot; has another size than the first picture; all pictures must have the same size.</translation>
    </message>
    <message>
        <source>Testovací kamera (Motilab)</source>
        <translation>Test camera (Motilab)</translation>
    </message>
    <message>
        <source>Hodnota je mimo rozsah, který zařízení přijímá.</source>
        <translation>The value is outside the range the device accepts.</translation>
    </message>
    <message>
        <source>Huffyuv (bezeztrátový)</source>
        <translation>Huffyuv (lossless)</translation>
    </message>
    <message>
        <source>Není možné nahradit soubor stejného jména (pravděpodobně je již otevřen jiným programem)</source>
        <translation>The file of the same name cannot be replaced (it is probably open in another program)</translation>
    </message>
    <message>
        <source>Zařízení není připojeno.</source>
        <translation>The device is not connected.</translation>
    </message>
    <message>
        <source>K zařízení nemáte přístup (zkontrolujte, zda jste ve skupině „video“).</source>
        <translation>You have no access to the device (check that you are in the &quot;video&quot; group).</translation>
    </message>
    <message>
        <source>Zařízení je právě zaneprázdněno; zkuste to znovu.</source>
        <translation>The device is busy just now; try again.</translation>
    </message>
    <message>
        <source>Zařízení hodnotu odmítlo (%1).</source>
        <translation>The device refused the value (%1).</translation>
    </message>
    <message>
        <source>automaticky</source>
        <translation>automatic</translation>
    </message>
    <message>
        <source>ručně</source>
        <translation>manual</translation>
    </message>
    <message>
        <source>priorita závěrky</source>
        <translation>shutter priority</translation>
    </message>
    <message>
        <source>priorita clony</source>
        <translation>aperture priority</translation>
    </message>
    <message>
        <source>vypnuto</source>
        <translation>off</translation>
    </message>
    <message>
        <source>Jas</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Kontrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>Sytost</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Odstín</source>
        <translation>Hue</translation>
    </message>
    <message>
        <source>Automatické vyvážení bílé</source>
        <translation>Automatic white balance</translation>
    </message>
    <message>
        <source>Teplota bílé (K)</source>
        <translation>White balance temperature (K)</translation>
    </message>
    <message>
        <source>Gama</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Expozice</source>
        <translation>Exposure</translation>
    </message>
    <message>
        <source>Automatické zesílení</source>
        <translation>Automatic gain</translation>
    </message>
    <message>
        <source>Zesílení</source>
        <translation>Gain</translation>
    </message>
    <message>
        <source>Zrcadlit vodorovně</source>
        <translation>Mirror horizontally</translation>
    </message>
    <message>
        <source>Zrcadlit svisle</source>
        <translation>Mirror vertically</translation>
    </message>
    <message>
        <source>Frekvence osvětlení (síť)</source>
        <translation>Power line frequency</translation>
    </message>
    <message>
        <source>Ostrost</source>
        <translation>Sharpness</translation>
    </message>
    <message>
        <source>Kompenzace protisvětla</source>
        <translation>Backlight compensation</translation>
    </message>
    <message>
        <source>Doba expozice (× 0,1 ms)</source>
        <translation>Exposure time (× 0.1 ms)</translation>
    </message>
    <message>
        <source>Snížit snímkovou frekvenci při slabém světle</source>
        <translation>Lower the frame rate in dim light</translation>
    </message>
    <message>
        <source>Zaostření</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>Automatické zaostření</source>
        <translation>Automatic focus</translation>
    </message>
    <message>
        <source>Přiblížení</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Natočení vodorovně</source>
        <translation>Pan</translation>
    </message>
    <message>
        <source>Natočení svisle</source>
        <translation>Tilt</translation>
    </message>
    <message>
        <source>Zařízení nenabízí žádné vlastnosti.</source>
        <translation>The device offers no properties.</translation>
    </message>
    <message>
        <source>nekomprimované RGB</source>
        <translation>uncompressed RGB</translation>
    </message>
    <message>
        <source>Proces předčasně ukončen</source>
        <translation>The process was stopped early</translation>
    </message>
    <message>
        <source>Videosekvence nespuštěna</source>
        <translation>The video was not started</translation>
    </message>
    <message>
        <source>Obrázek je poškozen</source>
        <translation>The picture is damaged</translation>
    </message>
    <message>
        <source>Obrázek nemohl být vložen do videosekvence</source>
        <translation>The picture could not be added to the video</translation>
    </message>
    <message>
        <source>Není možné zkomprimovat videosekvenci</source>
        <translation>The video cannot be compressed</translation>
    </message>
    <message>
        <source>Není možné určit formát videosekvence</source>
        <translation>The video format cannot be determined</translation>
    </message>
    <message>
        <source>Není možné zapsat videosoubor na disk</source>
        <translation>The video file cannot be written to the disk</translation>
    </message>
    <message>
        <source>Není možné vytvořit videosekvenci v paměti</source>
        <translation>The video cannot be created in memory</translation>
    </message>
    <message>
        <source>Dekodér neexistuje nebo není k dispozici</source>
        <translation>The decoder does not exist or is not available</translation>
    </message>
    <message>
        <source>Video je příliš velké pro soubor AVI.</source>
        <translation>The video is too large for an AVI file.</translation>
    </message>
    <message>
        <source>Žádné zařízení pro nahrávání videa nebylo detekováno.</source>
        <translation>No video recording device was found.</translation>
    </message>
    <message>
        <source>Není vybráno žádné zařízení pro nahrávání videa.</source>
        <translation>No video recording device is chosen.</translation>
    </message>
    <message>
        <source>Vybrané zařízení pro nahrávání videa nepracuje.</source>
        <translation>The chosen video recording device does not work.</translation>
    </message>
    <message>
        <source>Nahrávání selhalo. Soubor není nebyl uložen.</source>
        <translation>Recording failed. The file was not saved.</translation>
    </message>
    <message>
        <source>Záznam Motilab</source>
        <translation>Motilab recording</translation>
    </message>
    <message>
        <source>Vytváření videosouboru ve vybrané složce selhalo.</source>
        <translation>The video file could not be created in the chosen folder.</translation>
    </message>
    <message>
        <source>Nahrávka nebyla uložena. Zůstává ve složce nastavení programu a bude nabídnuta znovu při příštím nahrávání:</source>
        <translation>The recording was not saved. It stays in the program&apos;s settings folder and will be offered again at the next recording:</translation>
    </message>
    <message>
        <source>nahrávání začne za %1 sekund(u)</source>
        <translation>recording starts in %1 second(s)</translation>
    </message>
    <message>
        <source>Počet nahraných snímků: %1   Počet ztracených snímků: %2</source>
        <translation>Frames recorded: %1   Frames lost: %2</translation>
    </message>
    <message>
        <source>*.avi</source>
        <translation>*.avi</translation>
    </message>
    <message>
        <source>Zařízení typu Plug and Play bylo odpojeno.</source>
        <translation>The Plug and Play device was disconnected.</translation>
    </message>
    <message>
        <source>zařízení typu Plug and Play bylo znovu připojeno</source>
        <translation>the Plug and Play device was connected again</translation>
    </message>
    <message>
        <source>Nastavení nahrávání videa</source>
        <translation>Video recording settings</translation>
    </message>
    <message>
        <source>Vybrat zařízení pro nahrávání videa:</source>
        <translation>Choose the video recording device:</translation>
    </message>
    <message>
        <source>Pro ovládání nahrávacího zařízení můžete použít dva pracovní standardy (VFW a DirectShow).</source>
        <translation>Two frameworks (VFW and DirectShow) can drive the recording device.</translation>
    </message>
    <message>
        <source>Kvalita zachyceného videa může záviset na této volbě.</source>
        <translation>The quality of the captured video may depend on this choice.</translation>
    </message>
    <message>
        <source>Pomůcky</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Kodek komprese : </source>
        <translation>Compression codec : </translation>
    </message>
    <message>
        <source>Konfigurovat</source>
        <translation>Configure</translation>
    </message>
    <message>
        <source>Komprese</source>
        <translation>Compression</translation>
    </message>
    <message>
        <source>Formát nahrávání videa:</source>
        <translation>Video recording format:</translation>
    </message>
    <message>
        <source>Rozměry obrázků a jejich počet za sekundu jsou spojeny.</source>
        <translation>The picture size and the frames per second go together.</translation>
    </message>
    <message>
        <source>Ovladač nahrávacího zařízení nabízí různé dvojice hodnot.</source>
        <translation>The recording device&apos;s driver offers several pairs of values.</translation>
    </message>
    <message>
        <source>Formát</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Začátek nahrávání po</source>
        <translation>Start recording after</translation>
    </message>
    <message>
        <source>Zvukové znamení</source>
        <translation>Sound signal</translation>
    </message>
    <message>
        <source>Délka nahrávání</source>
        <translation>Recording length</translation>
    </message>
    <message>
        <source>Obvyklé hodnoty</source>
        <translation>Usual values</translation>
    </message>
    <message>
        <source>sekund(y)</source>
        <translation>second(s)</translation>
    </message>
    <message>
        <source>Časování</source>
        <translation>Timing</translation>
    </message>
    <message>
        <source>bez komprese</source>
        <translation>no compression</translation>
    </message>
    <message>
        <source>Vlastnosti zařízení pro zachytávání</source>
        <translation>Capture device properties</translation>
    </message>
    <message>
        <source>Změny se projeví ihned v živém obraze. Zařízení si je pamatuje, dokud není odpojeno.</source>
        <translation>Changes show at once in the live picture. The device keeps them until it is disconnected.</translation>
    </message>
    <message>
        <source>Výchozí hodnoty</source>
        <translation>Default values</translation>
    </message>
    <message>
        <source>Vrátit všechny vlastnosti na hodnoty výrobce zařízení</source>
        <translation>Return all properties to the device maker&apos;s values</translation>
    </message>
    <message>
        <source>Nyní ji řídí jiná vlastnost (například automatika).</source>
        <translation>Another property controls it now (an automatic mode, for example).</translation>
    </message>
    <message>
        <source>Vlastnost „%1“ nelze nastavit: %2</source>
        <translation>The property &quot;%1&quot; cannot be set: %2</translation>
    </message>
    <message>
        <source>Zařízení odmítlo výchozí hodnotu: %1</source>
        <translation>The device refused the default value: %1</translation>
    </message>
    <message>
        <source>kamera &quot;%1&quot; není (viz mlbtool capture --list)</source>
        <translation>no camera &quot;%1&quot; (see mlbtool capture --list)</translation>
    </message>
    <message>
        <source>kamera tento formát nemá (viz mlbtool capture --list)</source>
        <translation>the camera has no such format (see mlbtool capture --list)</translation>
    </message>
    <message>
        <source>ovládací prvek %1 = %2: %3</source>
        <translation>control %1 = %2: %3</translation>
    </message>
    <message>
        <source>použití: %1</source>
        <translation>usage: %1</translation>
    </message>
    <message>
        <source>chybný argument &quot;%1&quot;</source>
        <translation>bad argument &quot;%1&quot;</translation>
    </message>
    <message>
        <source>neočekávaný argument &quot;%1&quot;</source>
        <translation>unexpected argument &quot;%1&quot;</translation>
    </message>
    <message>
        <source>polohy nelze spočítat (stav %1)</source>
        <translation>the positions cannot be computed (status %1)</translation>
    </message>
    <message>
        <source>rychlosti nelze spočítat</source>
        <translation>the velocities cannot be computed</translation>
    </message>
    <message>
        <source>tabulka se ukládá do .txt, .xlsx, .ods nebo .csv, graf do .svg, .png nebo .pdf</source>
        <translation>the table goes to .txt, .xlsx, .ods or .csv, a graph to .svg, .png or .pdf</translation>
    </message>
    <message>
        <source>řádek %1 nejsou dvě čísla</source>
        <translation>line %1 is not two numbers</translation>
    </message>
    <message>
        <source>žádná čísla</source>
        <translation>no numbers</translation>
    </message>
    <message>
        <source>neznámá veličina &quot;%1&quot;</source>
        <translation>unknown quantity &quot;%1&quot;</translation>
    </message>
    <message>
        <source>rychlosti a zrychlení potřebují tři značky bodu</source>
        <translation>velocities and accelerations need three marks of the point</translation>
    </message>
    <message>
        <source>bod %1 nemá žádné značky</source>
        <translation>point %1 has no marks</translation>
    </message>
    <message>
        <source>&quot;%1&quot; není parametr modelu (%2)</source>
        <translation>&quot;%1&quot; is not a parameter of the model (%2)</translation>
    </message>
    <message>
        <source>Chyba ve směru osy y: </source>
        <translation>Error along the y axis: </translation>
    </message>
    <message>
        <source>- relativní přesnost = </source>
        <translation>- relative precision = </translation>
    </message>
    <message>
        <source>- střední kvadratická odchylka = </source>
        <translation>- root-mean-square deviation = </translation>
    </message>
    <message>
        <source>- nejistoty parametrů nelze určit: </source>
        <translation>- the parameters&apos; uncertainties cannot be determined: </translation>
    </message>
    <message>
        <source>neznámý model &quot;%1&quot; (%2)</source>
        <translation>unknown model &quot;%1&quot; (%2)</translation>
    </message>
    <message>
        <source>--view je time, trajectory nebo vectors</source>
        <translation>--view is time, trajectory or vectors</translation>
    </message>
    <message>
        <source>--width musí být v mezích 200..8000 a --height v mezích 150..8000</source>
        <translation>--width must be within 200..8000 and --height within 150..8000</translation>
    </message>
    <message>
        <source>výstupní soubor má příponu %1</source>
        <translation>the output file&apos;s extension is %1</translation>
    </message>
    <message>
        <source>pohled vectors ukazuje v (rychlost) nebo a (zrychlení)</source>
        <translation>the vector view shows v (velocity) or a (acceleration)</translation>
    </message>
    <message>
        <source>--model potřebuje pohled time a jeden z modelů %1</source>
        <translation>--model needs the time view and one of the models %1</translation>
    </message>
    <message>
        <source>--frame je fixed nebo transparent</source>
        <translation>--frame is fixed or transparent</translation>
    </message>
    <message>
        <source>projekt nemá žádné body</source>
        <translation>the project has no points</translation>
    </message>
    <message>
        <source>bod %1 v projektu není (počet bodů: %2)</source>
        <translation>the project has no point %1 (points: %2)</translation>
    </message>
    <message>
        <source>Modelizace je dostupná najednou pouze pro jednu křivku.</source>
        <translation>A model can be fitted to only one curve at a time.</translation>
    </message>
    <message>
        <source>video projektu pro --image nelze otevřít</source>
        <translation>the project&apos;s video cannot be opened for --image</translation>
    </message>
    <message>
        <source>soubor nelze zapsat</source>
        <translation>the file cannot be written</translation>
    </message>
    <message>
        <source>

Chyba čtení souboru.
</source>
        <translation>

Error reading the file.
</translation>
    </message>
    <message>
        <source>Chyba čtení souboru. %1</source>
        <translation>Error reading the file. %1</translation>
    </message>
    <message>
        <source>měřítko potřebuje velikost snímku videa: video nelze najít ani otevřít; zadejte --size ŠÍŘKAxVÝŠKA</source>
        <translation>the video&apos;s frame size is needed for its scale: the video cannot be found or opened; give --size WIDTHxHEIGHT</translation>
    </message>
    <message>
        <source>video nelze otevřít</source>
        <translation>the video cannot be opened</translation>
    </message>
    <message>
        <source>obrázek nelze zapsat</source>
        <translation>the picture cannot be written</translation>
    </message>
    <message>
        <source>  zapíše frame0000.png ... do FRAMES_DIR a projekt, jehož video je
  PROJECT s příponou .avi (snímky do něj zakódujte při 25 snímcích/s);
  PROJECT_EN je týž projekt s názvy anglického rozhraní
</source>
        <translation>  writes frame0000.png ... into FRAMES_DIR and the project, whose video is
  PROJECT with the extension .avi (encode the frames into it at 25 frames/s);
  PROJECT_EN is the same project with the English interface&apos;s names
</translation>
    </message>
    <message>
        <source>složku nelze vytvořit</source>
        <translation>the folder cannot be made</translation>
    </message>
    <message>
        <source>snímky nelze zapsat</source>
        <translation>the frames cannot be written</translation>
    </message>
    <message>
        <source>míček</source>
        <translation>ball</translation>
    </message>
    <message>
        <source>kinetická energie</source>
        <translation>kinetic energy</translation>
    </message>
    <message>
        <source>tíhová potenciální energie</source>
        <translation>gravitational potential energy</translation>
    </message>
    <message>
        <source>mechanická energie</source>
        <translation>mechanical energy</translation>
    </message>
    <message>
        <source>vzorec ani konstanta &quot;%1&quot; není</source>
        <translation>no formula or constant named &quot;%1&quot;</translation>
    </message>
    <message>
        <source>odmítnuto: %1</source>
        <translation>refused: %1</translation>
    </message>
    <message>
        <source>neznámé vyhlazení &quot;%1&quot;</source>
        <translation>unknown smoothing &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--constant, --add, --delete a --project patří k --formulas</source>
        <translation>--constant, --add, --delete and --project go with --formulas</translation>
    </message>
    <message>
        <source>polohy nelze spočítat (stav %1: měřítko není určeno)</source>
        <translation>the positions cannot be computed (status %1: the scale is not defined)</translation>
    </message>
    <message>
        <source>rychlosti a zrychlení potřebují tři značky každého bodu; jen polohy</source>
        <translation>velocities and accelerations need three marks of each point; positions only</translation>
    </message>
    <message>
        <source>--frame musí být menší než %1</source>
        <translation>--frame must be below %1</translation>
    </message>
    <message>
        <source>--fix %1: snímek musí ležet za prvním a nejvýše na posledním sledovaném snímku</source>
        <translation>--fix %1: the frame must come after the first tracked frame and not after the last</translation>
    </message>
    <message>
        <source>Soubor neexistuje.</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>neznámé rozhraní &quot;%1&quot; (vfw, ds, ffmpeg)</source>
        <translation>unknown framework &quot;%1&quot; (vfw, ds, ffmpeg)</translation>
    </message>
    <message>
        <source>rozhraní %1 v tomto sestavení programu není</source>
        <translation>the framework %1 is not available in this build</translation>
    </message>
    <message>
        <source>

Není možné otevřít videosoubor. Možné problémy a jejich řešení :

</source>
        <translation>

The video file cannot be opened. Possible problems and their solutions:

</translation>
    </message>
    <message>
        <source>- soubor je poškozený ...
</source>
        <translation>- the file is damaged ...
</translation>
    </message>
    <message>
        <source>- vás počítač nemá odpovídající kodek (nahrajte a instalujte « K-Lite Codec Pack (základní) »).
</source>
        <translation>- your computer lacks the right codec (install the video codecs of your distribution).
</translation>
    </message>
    <message>
        <source>snímek %1 neexistuje: video má snímky 0 až %2</source>
        <translation>frame %1 does not exist: the video has frames 0 to %2</translation>
    </message>
    <message>
        <source>snímek %1 nelze dekódovat</source>
        <translation>frame %1 could not be decoded</translation>
    </message>
    <message>
        <source>snímek %1 nelze zapsat</source>
        <translation>frame %1 could not be written</translation>
    </message>
    <message>
        <source>--framework je vfw (vlastní zápis AVI programu), ds (GStreamer) nebo ffmpeg (MPEG-4)</source>
        <translation>--framework is vfw (the program&apos;s AVI writer), ds (GStreamer) or ffmpeg (MPEG-4)</translation>
    </message>
    <message>
        <source>--codec pro ds je none nebo kodér, který tento počítač má: %1</source>
        <translation>--codec for ds is none or an encoder this machine has: %1</translation>
    </message>
    <message>
        <source>--codec pro %1 je %2 nebo none</source>
        <translation>--codec for %1 is %2 or none</translation>
    </message>
    <message>
        <source>--size a --crop se navzájem vylučují</source>
        <translation>--size and --crop exclude each other</translation>
    </message>
    <message>
        <source>--size ŠÍŘKAxVÝŠKA v mezích %1x%2 .. %3x%4</source>
        <translation>--size WIDTHxHEIGHT within %1x%2 .. %3x%4</translation>
    </message>
    <message>
        <source>--crop VLEVO,NAHOŘE,VPRAVO,DOLE (pixely odříznuté z každé strany; zůstat musí alespoň %1x%2)</source>
        <translation>--crop LEFT,TOP,RIGHT,BOTTOM (pixels cut on each side; at least %1x%2 must remain)</translation>
    </message>
    <message>
        <source>takový obrázek není</source>
        <translation>no such picture</translation>
    </message>
    <message>
        <source>ve složce nejsou žádné obrázky</source>
        <translation>no pictures in the folder</translation>
    </message>
    <message>
        <source>označí simulovaný hod (míček vržený rychlostí 4 m/s pod úhlem 60°,
natočený při 25 snímcích/s) v datech měření a vypíše jeho polohy,
rychlosti a zrychlení</source>
        <translation>point a simulated throw (a ball launched at 4 m/s, 60 degrees,
filmed at 25 frames/s) through the measurement data and print
its positions, velocities and accelerations</translation>
    </message>
    <message>
        <source>vyhodnotí výraz podle pravidel kalkulačky (čísla, pi, + - * / ^,
SIN COS TAN ARCSIN ARCCOS ARCTAN LN LOG EXP ABS SQRT; radiány,
s --degrees stupně)</source>
        <translation>evaluate an expression with the calculator&apos;s rules (numbers,
pi, + - * / ^, SIN COS TAN ARCSIN ARCCOS ARCTAN LN LOG EXP
ABS SQRT; radians unless --degrees)</translation>
    </message>
    <message>
        <source>proloží model (affine, constant, exponential, parabola, proportional,
sine, sine-exp, sine-lin) dvěma sloupci oddělenými tabulátorem (t, y)
nebo veličinou Q (x, y, vx, v, ...) bodu N projektu; vypíše rovnici,
parametry, stav a statistiku</source>
        <translation>fit a model (affine, constant, exponential, parabola,
proportional, sine, sine-exp, sine-lin) to two tab-separated
columns (t, y) or to quantity Q (x, y, vx, v, ...) of point N
of a project; prints the equation, the parameters, the status
and the statistics</translation>
    </message>
    <message>
        <source>vypíše tabulku výsledků (nebo tabulku vzorců) projektu jako řádky
oddělené tabulátorem, které jdou do schránky; s --formulas se nejprve
přidají nebo smažou konstanty a vzorce (zkontrolované jako v okně
vzorců; odmítnutý ukončí běh chybou) a --project s nimi zapíše projekt</source>
        <translation>print the result table (or the formula table) of a project as
the tab-separated lines copied to the clipboard; with --formulas,
constants and formulas are added or deleted first (checked as
the formula window checks them; a refused one fails the run)
and --project writes the project with them</translation>
    </message>
    <message>
        <source>rozhraní, které video otevře, počet snímků, velikost, frekvence,
délka a komentář videa</source>
        <translation>the framework that opens a video, its frame count, size,
rate, duration and comment</translation>
    </message>
    <message>
        <source>zapíše snímek N (od 0) jako obrázek</source>
        <translation>write frame N (from 0) as a picture</translation>
    </message>
    <message>
        <source>dekóduje postupně všechny snímky a vypíše snímky za sekundu</source>
        <translation>decode every frame in order and report frames per second</translation>
    </message>
    <message>
        <source>zapíše snímek N (od 0) videa projektu s měřením (značky, osy, vrstva)
tak, jak ho ukazuje zobrazení (--window: celý ovládací prvek,
posuvníky a lupa)</source>
        <translation>write frame N (from 0) of a project&apos;s video with its
measurement (marks, axes, overlay) drawn as the view shows it
(--window: the whole control, scroll bars and magnifier)</translation>
    </message>
    <message>
        <source>nakreslí graf okna výsledků: veličinu v závislosti na čase, trajektorie
nebo trajektorie s vektory rychlosti (v) či zrychlení (a) (--image:
za nimi snímek videa); --model proloží modelem jeden bod a vypíše ho</source>
        <translation>draw a graph of the results window: a quantity against time,
the trajectories, or the trajectories with their velocity (v)
or acceleration (a) vectors (--image: the video frame behind
them); --model fits a model to one point and prints it</translation>
    </message>
    <message>
        <source>soubory exportů okna výsledků: tabulka jako text, sešit Excelu nebo
OpenDocument; graf jako SVG, PNG nebo stránka PDF</source>
        <translation>the files of the results window&apos;s exports: the table as text,
Excel or OpenDocument spreadsheet; a graph as SVG, PNG or a PDF page</translation>
    </message>
    <message>
        <source>zapíše ponechané snímky videa projektu (jeho střih: vynechané snímky,
časové posuny) nebo videa jako soubor AVI s jeho přesnou frekvencí</source>
        <translation>write the kept frames of a project&apos;s video (its edit: left-out
frames, time shifts) or of a video as an AVI file at its exact rate</translation>
    </message>
    <message>
        <source>sleduje předmět uvnitř obrysu (pixely snímku) od snímku F: řádek na
snímek: snímek, x, y (desetiny), shoda; snímek, kde předmět nebyl
nalezen: snímek, -, -, shoda; --fix dá předmět na snímku FRAME na
místo X,Y a sleduje od něj dál</source>
        <translation>tracks the object inside the outline (frame pixels) from frame F: a line
per frame: frame, x, y (tenths), match; a frame where the object was not
found: frame, -, -, match; --fix puts the object on frame FRAME at
X,Y and tracks on from there</translation>
    </message>
    <message>
        <source>kalibrace roviny (obdélník v rovině pohybu, rovné hrany pro objektiv)
zapsaná do kopie projektu; rohy v libovolném pořadí, šířka W patří
straně nejbližší vodorovné, výška H druhé; -1 &lt; k1 &lt; 1</source>
        <translation>plane calibration (a rectangle in the plane of motion, straight edges for the lens)
written to a copy of the project; corners in any order, the width W belongs
to the side nearest horizontal, the height H to the other; -1 &lt; k1 &lt; 1</translation>
    </message>
    <message>
        <source>frekvence časové mřížky snímků, frekvence zpomaleného záznamu,
chybějící a opakované snímky; --times: čas každého ponechaného snímku
s opravami; --project: projekt s použitými opravami</source>
        <translation>the rate of the frames&apos; time grid, a slow-motion capture rate,
missing and repeated frames; --times: each kept frame&apos;s time with
the corrections; --project: a project with them applied</translation>
    </message>
    <message>
        <source>nahrává z kamery jako režim zachytávání (test: vytvořený obraz);
záznam, který nelze uložit, se ponechá (&quot;kept: CESTA&quot;)</source>
        <translation>record from a camera as the capture mode does (test: a generated
picture); a recording that cannot be saved is kept (&quot;kept: PATH&quot;)</translation>
    </message>
    <message>
        <source>ponechané snímky jako očíslované obrázky BMP (OUT_000.bmp ...)</source>
        <translation>the kept frames as numbered BMP pictures (OUT_000.bmp ...)</translation>
    </message>
    <message>
        <source>obrázek a jeho očíslovaní následovníci jako video (obrázky se jen čtou)</source>
        <translation>a picture and its numbered successors as a video (the pictures
are only read)</translation>
    </message>
    <message>
        <source>nakreslí ukázkový pokus (vržený míček a metrovou tyč) jako obrázky
a zapíše jeho změřený projekt</source>
        <translation>draw the sample experiment (a thrown ball and a 1 m bar) as
pictures and write its measured project</translation>
    </message>
    <message>
        <source>vypíše, co soubor projektu obsahuje: video, dobu snímku, body a
značky, měřítko, počátek, úhel osy, vzorce</source>
        <translation>print what a project file holds: video, frame period, points
and marks, scale, origin, axis angle, formulas</translation>
    </message>
    <message>
        <source>Použití: mlbtool PŘÍKAZ [VOLBY]</source>
        <translation>Usage: mlbtool COMMAND [OPTIONS]</translation>
    </message>
    <message>
        <source>Nástroj příkazové řádky programu Motilab: výsledky měření bez obrazovky.</source>
        <translation>Motilab&apos;s command-line tool: measurement results without a display.</translation>
    </message>
    <message>
        <source>Příkazy:</source>
        <translation>Commands:</translation>
    </message>
    <message>
        <source>neznámý příkaz &quot;%1&quot;; viz mlbtool --help</source>
        <translation>unknown command &quot;%1&quot;; see mlbtool --help</translation>
    </message>
    <message>
        <source>Zrušit %1</source>
        <translation>Undo %1</translation>
    </message>
    <message>
        <source>Nesprávné heslo.</source>
        <translation>Wrong password.</translation>
    </message>
    <message>
        <source>Stránku nápovědy se nepodařilo otevřít:</source>
        <translation>The help page could not be opened:</translation>
    </message>
    <message>
        <source>Není možné spustit nápovědu.</source>
        <translation>The help cannot be started.</translation>
    </message>
    <message>
        <source>Stránky nápovědy nebyly nalezeny v těchto složkách:</source>
        <translation>The help pages were not found in these folders:</translation>
    </message>
    <message>
        <source>Na disku není dost místa.</source>
        <translation>There is not enough space on the disk.</translation>
    </message>
    <message>
        <source>V cestě k souboru stojí soubor tam, kde má být složka.</source>
        <translation>A file stands in the path where a folder should be.</translation>
    </message>
    <message>
        <source>Složka neexistuje.</source>
        <translation>The folder does not exist.</translation>
    </message>
    <message>
        <source>Chybí oprávnění k zápisu.</source>
        <translation>Permission to write is missing.</translation>
    </message>
    <message>
        <source>Disk je určen jen pro čtení.</source>
        <translation>The disk is read-only.</translation>
    </message>
    <message>
        <source>Na místě souboru je složka.</source>
        <translation>A folder stands where the file should be.</translation>
    </message>
    <message>
        <source>Název souboru je příliš dlouhý.</source>
        <translation>The file name is too long.</translation>
    </message>
    <message>
        <source>Nejde o běžný soubor (je to složka, zařízení nebo roura).</source>
        <translation>Not a regular file (it is a folder, a device or a pipe).</translation>
    </message>
    <message>
        <source>Soubor je příliš velký (%1 MB); přečíst lze nejvýše %2 MB.</source>
        <translation>The file is too large (%1 MB); at most %2 MB can be read.</translation>
    </message>
    <message>
        <source>Různé kodeky nejsou normalizovány. Postupně se vyvíjí a představují postupné verze.</source>
        <translation>Codecs are not standardised. They evolve and come in successive versions.</translation>
    </message>
    <message>
        <source>Výběr kodeku si často vyžaduje tápání.</source>
        <translation>Choosing a codec often takes some trial and error.</translation>
    </message>
    <message>
        <source>Nejméně jeden snímek musí zůstat viditelný..</source>
        <translation>At least one frame must stay visible..</translation>
    </message>
    <message>
        <source>Řada snímků %1 je nesprávná </source>
        <translation>The series of frames %1 is wrong </translation>
    </message>
    <message>
        <source>skrýt</source>
        <translation>hide</translation>
    </message>
    <message>
        <source>zobrazit</source>
        <translation>show</translation>
    </message>
    <message>
        <source>Číslo snímku musí ležet mezi 1 a %1.</source>
        <translation>The frame number must lie between 1 and %1.</translation>
    </message>
    <message>
        <source>Všechny sudé snímky</source>
        <translation>All even frames</translation>
    </message>
    <message>
        <source>Všechny liché snímky</source>
        <translation>All odd frames</translation>
    </message>
    <message>
        <source>Šířka obrazu v pixelech : %1</source>
        <translation>Picture width in pixels : %1</translation>
    </message>
    <message>
        <source>Výška obrazu v pixelech : %1</source>
        <translation>Picture height in pixels : %1</translation>
    </message>
    <message>
        <source>Počet obrázků za sekundu : %1</source>
        <translation>Frames per second : %1</translation>
    </message>
    <message>
        <source>Kodek komprese : %1</source>
        <translation>Compression codec : %1</translation>
    </message>
    <message>
        <source>ano</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>ne</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Byla změněna velikost obrázků : %1</source>
        <translation>The picture size was changed : %1</translation>
    </message>
    <message>
        <source>Byly změněny rámy obrázků : %1</source>
        <translation>The picture borders were changed : %1</translation>
    </message>
    <message>
        <source>Celkový počet obrázků : %1</source>
        <translation>Total number of frames : %1</translation>
    </message>
    <message>
        <source>Nosič videa : AVI</source>
        <translation>Video container : AVI</translation>
    </message>
    <message>
        <source>Chybějící snímky: %1</source>
        <translation>Missing frames: %1</translation>
    </message>
    <message>
        <source>vložit prázdné snímky</source>
        <translation>insert blank frames</translation>
    </message>
    <message>
        <source>nic nedělat</source>
        <translation>do nothing</translation>
    </message>
    <message>
        <source>Formát obrázků : BMP</source>
        <translation>Picture format : BMP</translation>
    </message>
    <message>
        <source>Zobrazit nebo skrýt řadu obrázků</source>
        <translation>Show or hide a series of frames</translation>
    </message>
    <message>
        <source>Toto okno dovoluje vybrat potřebnou část videosekvence nebo změnit předchozí výběr.</source>
        <translation>This window chooses the part of the video you need or changes an earlier choice.</translation>
    </message>
    <message>
        <source>Skryté snímky se zobrazují ve střihu negativně.</source>
        <translation>Hidden frames are shown as negatives in the edit.</translation>
    </message>
    <message>
        <source>Akce</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>Skrýt snímky</source>
        <translation>Hide frames</translation>
    </message>
    <message>
        <source>Zobrazit snímky</source>
        <translation>Show frames</translation>
    </message>
    <message>
        <source>Zadat číslo snímku nebo skupin snímků oddělených středníkem (příklad: 1-55 ; 58 ; 73-165) :</source>
        <translation>Type a frame number or groups of frames separated by semicolons (example: 1-55 ; 58 ; 73-165) :</translation>
    </message>
    <message>
        <source>Značky umístěné na skrytých snímcích budou odstraněny</source>
        <translation>Marks placed on hidden frames will be removed</translation>
    </message>
    <message>
        <source>Ve videosekvenci chybí obrázek</source>
        <translation>A picture is missing from the video</translation>
    </message>
    <message>
        <source>Je nutné změnit dobu mezi dvěma obrázky, které sousedí s chybějícím obrázkem.</source>
        <translation>The time between the two pictures around the missing picture must be changed.</translation>
    </message>
    <message>
        <source>Interval mezi dvěma po sobě jdoucími obrázky je T = %1 s.</source>
        <translation>The interval between two successive pictures is T = %1 s.</translation>
    </message>
    <message>
        <source>Počáteční časový okamžik odpovídá prvnímu viditelnému obrázku videosekvence.</source>
        <translation>The starting time is that of the first visible picture of the video.</translation>
    </message>
    <message>
        <source>čas odpovídající vybranému obrázku t =</source>
        <translation>time of the chosen picture t =</translation>
    </message>
    <message>
        <source>Rada: ihned po chybějícím obrázku se zorientujte</source>
        <translation>Tip: look just after the missing picture</translation>
    </message>
    <message>
        <source>předchozí viditelný obrázek t = %1 s</source>
        <translation>previous visible picture t = %1 s</translation>
    </message>
    <message>
        <source>následující viditelný obrázek t = %1 s</source>
        <translation>next visible picture t = %1 s</translation>
    </message>
    <message>
        <source>Změnit obrázky</source>
        <translation>Change the pictures</translation>
    </message>
    <message>
        <source>Změnit velikost</source>
        <translation>Change the size</translation>
    </message>
    <message>
        <source>Změnit rámy</source>
        <translation>Change the borders</translation>
    </message>
    <message>
        <source>Šířka obrazu v pixelech</source>
        <translation>Picture width in pixels</translation>
    </message>
    <message>
        <source>Výška obrazu v pixelech</source>
        <translation>Picture height in pixels</translation>
    </message>
    <message>
        <source>pixely k ořezu nahoře obrázku</source>
        <translation>pixels to crop at the top of the picture</translation>
    </message>
    <message>
        <source>pixely k ořezu nalevo nebo napravo</source>
        <translation>pixels to crop on the left or right</translation>
    </message>
    <message>
        <source>pixely k ořezu dole</source>
        <translation>pixels to crop at the bottom</translation>
    </message>
    <message>
        <source>Některé kodeky omezují rozměry obrázků.

Šířka a výška obrázků musí být často násobkem 4.</source>
        <translation>Some codecs limit the picture size.

The width and height often have to be multiples of 4.</translation>
    </message>
    <message>
        <source>Vložit prázdné snímky do nového videa na místo snímků chybějících ve střihu</source>
        <translation>Insert blank frames into the new video in place of the frames missing in the edit</translation>
    </message>
    <message>
        <source>Změnit počet obrázků za sekundu</source>
        <translation>Change the frames per second</translation>
    </message>
    <message>
        <source>obrázků za sekundu</source>
        <translation>frames per second</translation>
    </message>
    <message>
        <source>Změnit framework</source>
        <translation>Change the framework</translation>
    </message>
    <message>
        <source>Motilab vybere framework (VFW, DS ou FFMpeg).</source>
        <translation>Motilab chooses the framework (VFW, DS or FFMpeg).</translation>
    </message>
    <message>
        <source>Změna framework vyžaduje :</source>
        <translation>Changing the framework means :</translation>
    </message>
    <message>
        <source>    volbu jiného kodeku</source>
        <translation>    choosing another codec</translation>
    </message>
    <message>
        <source>    rozdíl v kvalitě videa</source>
        <translation>    a difference in video quality</translation>
    </message>
    <message>
        <source>Abyste využili framework FFMpeg, složka « MlbDll » a soubor « Motilab.exe » musí být umístěny ve stejné složce.</source>
        <translation>To use the FFMpeg framework, the « MlbDll » folder and the program must be in the same folder.</translation>
    </message>
    <message>
        <source>Uložit střih do videosouboru</source>
        <translation>Save the edit to a video file</translation>
    </message>
    <message>
        <source>Rozložit video na obrazové soubory</source>
        <translation>Split the video into picture files</translation>
    </message>
    <message>
        <source>Vytvořit video z obrazových souborů</source>
        <translation>Make a video from picture files</translation>
    </message>
    <message>
        <source>Souhrn</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>Parametry</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Délka úsečky</source>
        <translation>Length of the segment</translation>
    </message>
    <message>
        <source>Délka křivky</source>
        <translation>Length of the curve</translation>
    </message>
    <message>
        <source>Velikost vektoru</source>
        <translation>Vector length</translation>
    </message>
    <message>
        <source>Úhel vzhledem k vodorovnému směru</source>
        <translation>Angle to the horizontal</translation>
    </message>
    <message>
        <source>Ostrý úhel mezi dvěma přímkami</source>
        <translation>Acute angle between two lines</translation>
    </message>
    <message>
        <source>Délka oblouku kružnice</source>
        <translation>Length of the circular arc</translation>
    </message>
    <message>
        <source>Úhel mezi poloměry</source>
        <translation>Angle between the radii</translation>
    </message>
    <message>
        <source>Délka poloměru : nekonečno</source>
        <translation>Radius length : infinite</translation>
    </message>
    <message>
        <source>Délka poloměru</source>
        <translation>Radius length</translation>
    </message>
    <message>
        <source>Obvod kruhu</source>
        <translation>Circumference of the circle</translation>
    </message>
    <message>
        <source>Obvod elipsy</source>
        <translation>Circumference of the ellipse</translation>
    </message>
    <message>
        <source>Délka velké poloosy</source>
        <translation>Length of the semi-major axis</translation>
    </message>
    <message>
        <source>Délka malé poloosy</source>
        <translation>Length of the semi-minor axis</translation>
    </message>
    <message>
        <source>Barva</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Ohnout</source>
        <translation>Bend</translation>
    </message>
    <message>
        <source>Vytvořit</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>Deformovat</source>
        <translation>Deform</translation>
    </message>
    <message>
        <source>Přesunout</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>Kopírovat</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Změnit směr</source>
        <translation>Reverse</translation>
    </message>
    <message>
        <source>Změnit</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Otočit</source>
        <translation>Turn</translation>
    </message>
    <message>
        <source>Odstranit</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Úhel</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Oblouk</source>
        <translation>Arc</translation>
    </message>
    <message>
        <source>Kružnice</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>Elipsa</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Úsek</source>
        <translation>Segment</translation>
    </message>
    <message>
        <source>Křivka</source>
        <translation>Curve</translation>
    </message>
    <message>
        <source>Vektor</source>
        <translation>Vector</translation>
    </message>
    <message>
        <source>Rychle zmenšit hodnotu</source>
        <translation>Decrease the value quickly</translation>
    </message>
    <message>
        <source>Zmenšit hodnotu ; stisknout současně klávesu Ctrl pro zpomalení postupu</source>
        <translation>Decrease the value ; hold Ctrl to go slower</translation>
    </message>
    <message>
        <source>Zvětšit hodnotu ; stisknout současně klávesu Ctrl pro zpomalení postupu</source>
        <translation>Increase the value ; hold Ctrl to go slower</translation>
    </message>
    <message>
        <source>Rychle zvětšit hodnotu</source>
        <translation>Increase the value quickly</translation>
    </message>
    <message>
        <source>Zadat vzorec</source>
        <translation>Enter a formula</translation>
    </message>
    <message>
        <source>čas</source>
        <translation>time</translation>
    </message>
    <message>
        <source>Vzorce se navzájem používají a nelze je spočítat: %1</source>
        <translation>The formulas use one another and cannot be computed: %1</translation>
    </message>
    <message>
        <source> Jméno proměnné již bylo užito ve skrytém sloupci: %1</source>
        <translation> The variable&apos;s name is already used in a hidden column: %1</translation>
    </message>
    <message>
        <source>Název nesmí začínat číslicí a obsahuje pouze písmena nebo čísla. Proměnná nebo konstanta nesprávně zadána: %1</source>
        <translation>A name must not begin with a digit and has only letters or digits. Variable or constant entered wrongly: %1</translation>
    </message>
    <message>
        <source>Toto jméno již bylo použito (program nerozlišuje velká a malá písmena). Proměnná nebo konstanta se opakuje: %1</source>
        <translation>This name is already used (the program does not tell capitals from small letters). Repeated variable or constant: %1</translation>
    </message>
    <message>
        <source>Byly zjištěny shodné vzorce (program nerozlišuje velká a malá písmena) : %1.</source>
        <translation>Identical formulas were found (the program does not tell capitals from small letters) : %1.</translation>
    </message>
    <message>
        <source>Název je shodný s názvem předdefinované proměnné (program nerozlišuje velká a malá písmena). Zmíněná proměnná: %1</source>
        <translation>The name is that of a predefined variable (the program does not tell capitals from small letters). The variable: %1</translation>
    </message>
    <message>
        <source>Číslo je příliš velké nebo příliš malé</source>
        <translation>The number is too large or too small</translation>
    </message>
    <message>
        <source>Vzorců i konstant může být nejvýše %1 od každého druhu.</source>
        <translation>There can be at most %1 formulas and at most %1 constants.</translation>
    </message>
    <message>
        <source>Název je shodný s názvem funkce nebo konstanty programu (program nerozlišuje velká a malá písmena). Zmíněný název: %1</source>
        <translation>The name is the same as a function or constant of the program (the program does not distinguish upper and lower case). The name: %1</translation>
    </message>
    <message>
        <source>Nelze spočítat hodnotu (index je patrně příliš velký). Proměnnou nelze spočítat: %1</source>
        <translation>The value cannot be computed (the index is probably too large). Variable that cannot be computed: %1</translation>
    </message>
    <message>
        <source>Projekt obsahuje %1 vzorců a %2 konstant; program jich použije nejvýše %3 od každého druhu, ostatní vynechá.</source>
        <translation>The project holds %1 formulas and %2 constants; the program uses at most %3 of each and leaves the others out.</translation>
    </message>
    <message>
        <source>x-ová souřadnice</source>
        <translation>x-coordinate</translation>
    </message>
    <message>
        <source>Y-ová souřadnice</source>
        <translation>y-coordinate</translation>
    </message>
    <message>
        <source>X-ová složka rychlosti</source>
        <translation>x-component of velocity</translation>
    </message>
    <message>
        <source>Y-ová složka rychlosti</source>
        <translation>y-component of velocity</translation>
    </message>
    <message>
        <source>Hodnota rychlosti</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>X-ová složka zrychlení</source>
        <translation>x-component of acceleration</translation>
    </message>
    <message>
        <source>Y-ová složka zrychlení</source>
        <translation>y-component of acceleration</translation>
    </message>
    <message>
        <source>Hodnota zrychlení</source>
        <translation>Magnitude of acceleration</translation>
    </message>
    <message>
        <source>Úhlová souřadnice</source>
        <translation>Polar angle</translation>
    </message>
    <message>
        <source>Radiální souřadnice</source>
        <translation>Radial coordinate</translation>
    </message>
    <message>
        <source>Hodnota úhlové rychlosti</source>
        <translation>Angular velocity</translation>
    </message>
    <message>
        <source>Úhel otočení soustavy souřadné ve směru trigonometrickém %1 %2 %3</source>
        <translation>Rotation angle of the coordinate system, anticlockwise %1 %2 %3</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Nebyly uzavřeny závorky.</source>
        <translation>Brackets were not closed.</translation>
    </message>
    <message>
        <source>Závorky nebyly otevřeny.</source>
        <translation>Brackets were not opened.</translation>
    </message>
    <message>
        <source>Prázdné závorky.</source>
        <translation>Empty brackets.</translation>
    </message>
    <message>
        <source>Nesprávné číslo: %1</source>
        <translation>Wrong number: %1</translation>
    </message>
    <message>
        <source>Výpočet kosinu selhal.</source>
        <translation>The cosine could not be computed.</translation>
    </message>
    <message>
        <source>Výpočet funkce sinus se nezdařil.</source>
        <translation>The sine could not be computed.</translation>
    </message>
    <message>
        <source>Výpočet funkce tangens se nezdařil.</source>
        <translation>The tangent could not be computed.</translation>
    </message>
    <message>
        <source>Výpočet funkce arccos nelze provést.</source>
        <translation>The arccos cannot be computed.</translation>
    </message>
    <message>
        <source>Výpočet funkce arcsin nelze provést.</source>
        <translation>The arcsin cannot be computed.</translation>
    </message>
    <message>
        <source>Výpočet funkce arctan nelze provést.</source>
        <translation>The arctan cannot be computed.</translation>
    </message>
    <message>
        <source>Výpočet logaritmu nulového nebo záporného čísla</source>
        <translation>Logarithm of zero or of a negative number</translation>
    </message>
    <message>
        <source>Výpočet odmocniny ze záporného čísla.</source>
        <translation>Square root of a negative number.</translation>
    </message>
    <message>
        <source>Dělení nulou.</source>
        <translation>Division by zero.</translation>
    </message>
    <message>
        <source>Výpočet mocniny se zlomkovým mocnitelem ze záporného čísla.</source>
        <translation>Power of a negative number with a fractional exponent.</translation>
    </message>
    <message>
        <source>Výpočet exponenciely selhal.</source>
        <translation>The exponential could not be computed.</translation>
    </message>
    <message>
        <source>Výpočet mocniny selhal.</source>
        <translation>The power could not be computed.</translation>
    </message>
    <message>
        <source>Výsledek výpočtu je číslo příliš malé nebo příliš velké.</source>
        <translation>The result is a number too small or too large.</translation>
    </message>
    <message>
        <source>Vzorec obsahuje neznámou proměnnou nebo konstantu: %1</source>
        <translation>The formula has an unknown variable or constant: %1</translation>
    </message>
    <message>
        <source>Vzorec obsahuje nepovolený nebo nevhodný znak: %1</source>
        <translation>The formula has a character that is not allowed or not suitable: %1</translation>
    </message>
    <message>
        <source>Index proměnné nebo konstanty je umístěný do hranatých závorek. Index mezi hranatými závorkami není rozpoznán. Dotčená proměnná nebo konstanta s nesprávným indexem: %1</source>
        <translation>The index of a variable or constant goes in square brackets. The index between the square brackets is not recognised. Variable or constant with a wrong index: %1</translation>
    </message>
    <message>
        <source>Funkce bez argumentu.</source>
        <translation>Function without an argument.</translation>
    </message>
    <message>
        <source>Operátor bez funkce: %1</source>
        <translation>Operator without a function: %1</translation>
    </message>
    <message>
        <source>Funkce bez operátoru.</source>
        <translation>Function without an operator.</translation>
    </message>
    <message>
        <source>Vzorec je prázdný.</source>
        <translation>The formula is empty.</translation>
    </message>
    <message>
        <source>Proměnná, jejíž hodnota není známa: %1. Ověřte, že počáteční hodnota (%2 nebo %3) je zapsána v tabulce konstant.</source>
        <translation>A variable whose value is not known: %1. Check that the starting value (%2 or %3) is in the table of constants.</translation>
    </message>
    <message>
        <source> Index proměnné nebo konstanty je umístěný do hranatých závorek. Uzavírající závorka chybí nebo je chybně umístěna. Dotčená proměnná nebo konstanta: %1</source>
        <translation> The index of a variable or constant goes in square brackets. The closing bracket is missing or misplaced. The variable or constant: %1</translation>
    </message>
    <message>
        <source>Použít středník pro oddělení dvou proměnných jedné funkce. Příklad : ArcTan(x;y).</source>
        <translation>Use a semicolon to separate the two variables of a function. Example : ArcTan(x;y).</translation>
    </message>
    <message>
        <source>Vzorec je příliš dlouhý (nejvýše %1 znaků).</source>
        <translation>The formula is too long (at most %1 characters).</translation>
    </message>
    <message>
        <source>Neznámá chyba.</source>
        <translation>Unknown error.</translation>
    </message>
    <message>
        <source>Šířka a výška obdélníku musí být kladné.</source>
        <translation>The rectangle&apos;s width and height must be positive.</translation>
    </message>
    <message>
        <source>Roh %1 obdélníku leží mimo obraz.</source>
        <translation>Corner %1 of the rectangle lies outside the picture.</translation>
    </message>
    <message>
        <source>Koeficient čočky k1 = %1 nelze použít: oprava by obraz u rohů převrátila (musí platit -1 &lt; k1 &lt; 1).</source>
        <translation>The lens coefficient k1 = %1 cannot be used: the correction would turn the picture over near its corners (-1 &lt; k1 &lt; 1 must hold).</translation>
    </message>
    <message>
        <source>Tři rohy obdélníku leží na jedné přímce.</source>
        <translation>Three corners of the rectangle lie on one line.</translation>
    </message>
    <message>
        <source>Strany obdélníku se kříží: klikněte rohy postupně po obvodu.</source>
        <translation>The rectangle&apos;s sides cross: click the corners in turn around it.</translation>
    </message>
    <message>
        <source>Obdélník nelze použít.</source>
        <translation>The rectangle cannot be used.</translation>
    </message>
    <message>
        <source>%1 × %2 m</source>
        <translation>%1 × %2 m</translation>
    </message>
    <message>
        <source>Vybrat</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Umístit</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Definovat</source>
        <translation>Define</translation>
    </message>
    <message>
        <source>Měřítko</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Značka</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Průsvitka</source>
        <translation>Overlay</translation>
    </message>
    <message>
        <source>Soustava souřadnic</source>
        <translation>Coordinate system</translation>
    </message>
    <message>
        <source>bodu číslo</source>
        <translation>point </translation>
    </message>
    <message>
        <source>Podobná značka již na tomto obrázku existuje.</source>
        <translation>A similar mark already exists on this picture.</translation>
    </message>
    <message>
        <source>nečitelné číslo v klíči %1: %2</source>
        <translation>unreadable number in key %1: %2</translation>
    </message>
    <message>
        <source>nemožný počet %1 v klíči %2</source>
        <translation>impossible count %1 in key %2</translation>
    </message>
    <message>
        <source>nemožný počet bodů: %1</source>
        <translation>impossible number of points: %1</translation>
    </message>
    <message>
        <source>snímek %1 je v souboru uveden dvakrát nebo má záporné číslo</source>
        <translation>frame %1 is listed twice in the file or has a negative number</translation>
    </message>
    <message>
        <source>značka %1 snímku %2 je mimo rozsah nebo je uvedena dvakrát</source>
        <translation>mark %1 of frame %2 is out of range or listed twice</translation>
    </message>
    <message>
        <source>název bodu</source>
        <translation>point name</translation>
    </message>
    <message>
        <source>názvy bodů</source>
        <translation>point names</translation>
    </message>
    <message>
        <source>názvů bodů</source>
        <translation>point names</translation>
    </message>
    <message>
        <source>snímek se značkami</source>
        <translation>frame with marks</translation>
    </message>
    <message>
        <source>snímky se značkami</source>
        <translation>frames with marks</translation>
    </message>
    <message>
        <source>snímků se značkami</source>
        <translation>frames with marks</translation>
    </message>
    <message>
        <source>značka</source>
        <translation>mark</translation>
    </message>
    <message>
        <source>značek</source>
        <translation>marks</translation>
    </message>
    <message>
        <source>poloha průsvitky</source>
        <translation>overlay position</translation>
    </message>
    <message>
        <source>polohy průsvitky</source>
        <translation>overlay positions</translation>
    </message>
    <message>
        <source>poloh průsvitky</source>
        <translation>overlay positions</translation>
    </message>
    <message>
        <source>údaj střihu</source>
        <translation>edit entry</translation>
    </message>
    <message>
        <source>údaje střihu</source>
        <translation>edit entries</translation>
    </message>
    <message>
        <source>údajů střihu</source>
        <translation>edit entries</translation>
    </message>
    <message>
        <source>vzorec</source>
        <translation>formula</translation>
    </message>
    <message>
        <source>vzorce</source>
        <translation>formulas</translation>
    </message>
    <message>
        <source>vzorců</source>
        <translation>formulas</translation>
    </message>
    <message>
        <source>konstanta</source>
        <translation>constant</translation>
    </message>
    <message>
        <source>konstanty</source>
        <translation>constants</translation>
    </message>
    <message>
        <source>konstant</source>
        <translation>constants</translation>
    </message>
    <message>
        <source>konec souboru</source>
        <translation>the end of the file</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>Soubor projektu je neúplný: chybí %1.</source>
        <translation>The project file is incomplete: missing %1.</translation>
    </message>
    <message>
        <source>chybí interval mezi dvěma snímky</source>
        <translation>the interval between two frames is missing</translation>
    </message>
    <message>
        <source>interval mezi dvěma snímky není kladný</source>
        <translation>the interval between two frames is not positive</translation>
    </message>
    <message>
        <source>Nejde o soubor projektu.</source>
        <translation>Not a project file.</translation>
    </message>
    <message>
        <source>Není možné otevřít videosoubor. Možné problémy a jejich řešení :</source>
        <translation>The video file cannot be opened. Possible problems and their solutions :</translation>
    </message>
    <message>
        <source>soubor je poškozený ...</source>
        <translation>the file is damaged ...</translation>
    </message>
    <message>
        <source>vás počítač nemá odpovídající kodek (nahrajte a instalujte « K-Lite Codec Pack (základní) »).</source>
        <translation>your computer lacks the right codec (install the video codecs of your distribution).</translation>
    </message>
    <message>
        <source>použijte jiný framework (nahrajte a instalujte soubor « MlbDll » obsahující knihovny « FFmpeg »).</source>
        <translation>use another framework (install the FFmpeg libraries).</translation>
    </message>
    <message>
        <source>Vybraný soubor:</source>
        <translation>Chosen file:</translation>
    </message>
    <message>
        <source>Vybraný a očekávaný soubor mají různá jména.</source>
        <translation>The chosen and the expected file have different names.</translation>
    </message>
    <message>
        <source>Očekávaný soubor:</source>
        <translation>Expected file:</translation>
    </message>
    <message>
        <source>Není možné otevřít soubor záchrany.</source>
        <translation>The recovery file cannot be opened.</translation>
    </message>
    <message>
        <source>Ověřte, zda nebyl přemístěn.</source>
        <translation>Check that it has not been moved.</translation>
    </message>
    <message>
        <source>Chyba čtení souboru.</source>
        <translation>Error reading the file.</translation>
    </message>
    <message>
        <source>Vytvoření nové složky pro video selhalo.</source>
        <translation>The new folder for the video could not be created.</translation>
    </message>
    <message>
        <source>Soubor záchrany je pravděpodobně pouze ke čtení.</source>
        <translation>The recovery file is probably read-only.</translation>
    </message>
    <message>
        <source>Nejprve otevřete videosoubor.</source>
        <translation>First open a video file.</translation>
    </message>
    <message>
        <source>Uložit práci do souboru MLB</source>
        <translation>Save the work to an MLB file</translation>
    </message>
    <message>
        <source>Soubory Motilab (*.mlb)|*.mlb</source>
        <translation>Motilab files (*.mlb)|*.mlb</translation>
    </message>
    <message>
        <source>Soubor stejného jména již existuje. Chcete jej přepsat?</source>
        <translation>A file of the same name already exists. Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>Uložení souboru selhalo.</source>
        <translation>Saving the file failed.</translation>
    </message>
    <message>
        <source>Ověřte, že cíl není chráněn proti zápisu.</source>
        <translation>Check that the target is not write-protected.</translation>
    </message>
    <message>
        <source>Ukládání souboru selhalo.</source>
        <translation>Saving the file failed.</translation>
    </message>
    <message>
        <source>parametry byly nastaveny ručně</source>
        <translation>the parameters were set by hand</translation>
    </message>
    <message>
        <source>proložení nedokonvergovalo</source>
        <translation>the fit did not converge</translation>
    </message>
    <message>
        <source>bodů není více než parametrů</source>
        <translation>there are no more points than parameters</translation>
    </message>
    <message>
        <source>parametry nejsou daty určeny nezávisle (singulární matice)</source>
        <translation>the data do not determine the parameters independently (singular matrix)</translation>
    </message>
    <message>
        <source> ± </source>
        <translation> ± </translation>
    </message>
    <message>
        <source>- korelační koeficient = </source>
        <translation>- correlation coefficient = </translation>
    </message>
    <message>
        <source> = r + b.x01 + c.x01²</source>
        <translation> = r + b.x01 + c.x01²</translation>
    </message>
    <message>
        <source>Před rovnítkem smí být jen název veličiny (například y = …).</source>
        <translation>Only a quantity&apos;s name may stand before the equals sign (for example y = …).</translation>
    </message>
    <message>
        <source>Za rovnítkem chybí výraz modelu.</source>
        <translation>The model&apos;s expression is missing after the equals sign.</translation>
    </message>
    <message>
        <source>V modelu nelze použít index v hranatých závorkách („%1“).</source>
        <translation>An index in square brackets cannot be used in a model (&quot;%1&quot;).</translation>
    </message>
    <message>
        <source>Model nemá žádný parametr k proložení.</source>
        <translation>The model has no parameter to fit.</translation>
    </message>
    <message>
        <source>proložení bylo zastaveno</source>
        <translation>the fit was stopped</translation>
    </message>
    <message>
        <source>model nedává pro tato data a počáteční hodnoty žádné číslo</source>
        <translation>the model gives no number for these data and starting values</translation>
    </message>
    <message>
        <source>|Táhnout-pustit obrazec pomocí myši</source>
        <translation>|Drag and drop the figure with the mouse</translation>
    </message>
    <message>
        <source>|Souřadnice kurzoru myši :</source>
        <translation>|Mouse pointer coordinates :</translation>
    </message>
    <message>
        <source>|Upravit model pomocí myši (nejprve vyberte model)</source>
        <translation>|Adjust the model with the mouse (choose a model first)</translation>
    </message>
    <message>
        <source>|Abyste vybrali více předmětů, podržte klávesu Shift stlačenou a označte postupně tyto předměty.</source>
        <translation>|To select several objects, hold Shift down and click the objects in turn.</translation>
    </message>
    <message>
        <source>|Změřit úhel nebo hodnotu za pomoci myši, jejíž ukazatel se změní na kříž</source>
        <translation>|Measure an angle or a value with the mouse, whose pointer turns into a cross</translation>
    </message>
    <message>
        <source>|Za pomoci myši nakreslit vektor</source>
        <translation>|Draw a vector with the mouse</translation>
    </message>
    <message>
        <source>|Za pomoci myši nakreslit úsečku</source>
        <translation>|Draw a segment with the mouse</translation>
    </message>
    <message>
        <source>|Levé tlačítko = přidat řídící bod ; dvojitý klik levého tlačítka = ukončit</source>
        <translation>|Left button = add a control point ; double click = finish</translation>
    </message>
    <message>
        <source>|Za pomoci myši nakreslit ostrý úhel definovaný dvěma přímkami</source>
        <translation>|Draw an acute angle between two lines with the mouse</translation>
    </message>
    <message>
        <source>|Za pomoci myši nakreslit oblouk kružnice</source>
        <translation>|Draw a circular arc with the mouse</translation>
    </message>
    <message>
        <source>|Nakreslit kružnici pomocí myši od jejího středu</source>
        <translation>|Draw a circle from its centre with the mouse</translation>
    </message>
    <message>
        <source>|Nakreslit elipsu z jejího středu pomocí myši</source>
        <translation>|Draw an ellipse from its centre with the mouse</translation>
    </message>
    <message>
        <source>|Změnit tvar oblouku kružnice pomocí jeho poloměrů nebo obvodu</source>
        <translation>|Change the shape of a circular arc by its radii or its circumference</translation>
    </message>
    <message>
        <source>|Klikněte na předmět nebo nakreslete vybranou oblast (pouze předměty, které celé leží v této oblasti budou vybrány)</source>
        <translation>|Click an object or draw a selection area (only objects lying wholly in the area are selected)</translation>
    </message>
    <message>
        <source>|Model konstanta: y = r</source>
        <translation>|Constant model: y = r</translation>
    </message>
    <message>
        <source>|Model přímá úměrnost: y = b·t</source>
        <translation>|Direct proportion model: y = b·t</translation>
    </message>
    <message>
        <source>|Model lineární funkce: y = r + b·t</source>
        <translation>|Linear function model: y = r + b·t</translation>
    </message>
    <message>
        <source>|Model harmonické kmitání: y = r + b·sin(c·t + d)</source>
        <translation>|Harmonic oscillation model: y = r + b·sin(c·t + d)</translation>
    </message>
    <message>
        <source>|Model exponenciálně tlumené kmitání: y = r + b·sin(c·t + d)·exp(k·t)</source>
        <translation>|Exponentially damped oscillation model: y = r + b·sin(c·t + d)·exp(k·t)</translation>
    </message>
    <message>
        <source>|Model lineárně tlumené kmitání: y = r + b·sin(c·t + d)·(1 + k·t)</source>
        <translation>|Linearly damped oscillation model: y = r + b·sin(c·t + d)·(1 + k·t)</translation>
    </message>
    <message>
        <source>|Model exponenciála: y = r + b·exp(c·t)</source>
        <translation>|Exponential model: y = r + b·exp(c·t)</translation>
    </message>
    <message>
        <source>|Vlastní model: rovnice zapsaná vzorcem, například y = A*exp(-k*t)*sin(w*t+f) + C</source>
        <translation>|Own model: an equation written as a formula, for example y = A*exp(-k*t)*sin(w*t+f) + C</translation>
    </message>
    <message>
        <source>|Parametry modelu jsou přístupné, jestliže umístíte ukazatel myši nad křivku</source>
        <translation>|The model&apos;s parameters can be reached when the mouse pointer is over the curve</translation>
    </message>
    <message>
        <source>|Nakreslit obrázek videosekvence</source>
        <translation>|Draw the video frame</translation>
    </message>
    <message>
        <source>Zadat konstantu</source>
        <translation>Enter a constant</translation>
    </message>
    <message>
        <source>Vzorce</source>
        <translation>Formulas</translation>
    </message>
    <message>
        <source>Vzorce a konstanty</source>
        <translation>Formulas and constants</translation>
    </message>
    <message>
        <source>Ukázat křivky</source>
        <translation>Show the curves</translation>
    </message>
    <message>
        <source>Proměnné, operátory a funkce přímo použitelné</source>
        <translation>Variables, operators and functions ready to use</translation>
    </message>
    <message>
        <source>Název</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Hodnota nebo vzorec</source>
        <translation>Value or formula</translation>
    </message>
    <message>
        <source>Jednotka</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Změnit název, hodnotu nebo jednotku konstanty</source>
        <translation>Change the constant&apos;s name, value or unit</translation>
    </message>
    <message>
        <source>Dohodnuté zápisy konstant a jejich hodnot</source>
        <translation>Agreed ways of writing constants and their values</translation>
    </message>
    <message>
        <source>Exportovat</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Úpravy</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Obnovit tabulku</source>
        <translation>Refresh the table</translation>
    </message>
    <message>
        <source>Kopírovat tabulku do schránky</source>
        <translation>Copy the table to the clipboard</translation>
    </message>
    <message>
        <source>Kopírovat a spustit</source>
        <translation>Copy and start</translation>
    </message>
    <message>
        <source>Výpočty</source>
        <translation>Calculations</translation>
    </message>
    <message>
        <source>stupně</source>
        <translation>degrees</translation>
    </message>
    <message>
        <source>radiány</source>
        <translation>radians</translation>
    </message>
    <message>
        <source>Příklady konstant</source>
        <translation>Examples of constants</translation>
    </message>
    <message>
        <source>Název konstanty může obsahovat: </source>
        <translation>A constant&apos;s name may contain: </translation>
    </message>
    <message>
        <source>velká písmena</source>
        <translation>capital letters</translation>
    </message>
    <message>
        <source>malá písmena</source>
        <translation>small letters</translation>
    </message>
    <message>
        <source>číslice, ale musí začínat písmenem</source>
        <translation>digits, but it must begin with a letter</translation>
    </message>
    <message>
        <source>celé číslo v uzavřených hranatých závorkách</source>
        <translation>a whole number in square brackets</translation>
    </message>
    <message>
        <source>Hodnota</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Příklady hodnot: </source>
        <translation>Examples of values: </translation>
    </message>
    <message>
        <source>Zvláštní znaky</source>
        <translation>Special characters</translation>
    </message>
    <message>
        <source>Zadat z klávesnice:</source>
        <translation>Type from the keyboard:</translation>
    </message>
    <message>
        <source>Alt 0181 : µ</source>
        <translation>Alt 0181 : µ</translation>
    </message>
    <message>
        <source>Alt 0179 : ł</source>
        <translation>Alt 0179 : ł</translation>
    </message>
    <message>
        <source>Závislost rychlosti na druhou na čase (v jako předdefinovaná proměnná)</source>
        <translation>Speed squared against time (v as a predefined variable)</translation>
    </message>
    <message>
        <source>Vzdálenost mezi značkami a středem souřadnic (sqrt = odmocnina)</source>
        <translation>Distance between the marks and the origin (sqrt = square root)</translation>
    </message>
    <message>
        <source>Tíhová potenciální energie systému 1 (zadat konstanty m a g)</source>
        <translation>Gravitational potential energy of system 1 (enter the constants m and g)</translation>
    </message>
    <message>
        <source>Kinetická energie systému 1 (index 1 je přednastaven: v = v1)</source>
        <translation>Kinetic energy of system 1 (index 1 is preset: v = v1)</translation>
    </message>
    <message>
        <source>Mechanická energie systému 1 (Ep a Ek dříve definované proměnné)</source>
        <translation>Mechanical energy of system 1 (Ep and Ek are variables defined before)</translation>
    </message>
    <message>
        <source>Kruhové souřadnice kyvadla (x a y jsou předdefinované proměnné)</source>
        <translation>Polar coordinates of a pendulum (x and y are predefined variables)</translation>
    </message>
    <message>
        <source>Kruhové souřadnice bodu konajícího pohyb po kružnici (výpočet ArcTan(y÷x) a umístění hodnoty do správného kvadrantu)</source>
        <translation>Polar coordinates of a point moving on a circle (computing ArcTan(y÷x) and putting the value in the right quadrant)</translation>
    </message>
    <message>
        <source>Souřadnice bodu klouzajícího po nakloněné rovině (B je úhel otočení soustavy souřadné)</source>
        <translation>Coordinates of a point sliding down an inclined plane (B is the rotation angle of the coordinate system)</translation>
    </message>
    <message>
        <source>Pád koule v Newtonovské kapalině; model laminárního proudění (iterační metoda; zadat konstanty Rho, Nu, Ray, Vol=4*Pi*Ray^3÷3, m, g, Dt, v_lam[0] nebo v_lam[1] podle číslování)</source>
        <translation>A ball falling in a Newtonian liquid; laminar flow model (iterative method; enter the constants Rho, Nu, Ray, Vol=4*Pi*Ray^3÷3, m, g, Dt, v_lam[0] or v_lam[1] according to the numbering)</translation>
    </message>
    <message>
        <source>Pád koule v Newtonovské kapalině; model turbulentního proudění (jiný zápis indexů; zadat konstanty Rho, Nu, Ray, Vol=4*Pi*Ray^3÷3, m, g, Dt, v_tur[0] nebo v_tur[1])</source>
        <translation>A ball falling in a Newtonian liquid; turbulent flow model (another way of writing indexes; enter the constants Rho, Nu, Ray, Vol=4*Pi*Ray^3÷3, m, g, Dt, v_tur[0] or v_tur[1])</translation>
    </message>
    <message>
        <source>Hybnost systému 1 a 2 (vyžaduje minimálně dvě značky na obrázek)</source>
        <translation>Momentum of systems 1 and 2 (needs at least two marks per frame)</translation>
    </message>
    <message>
        <source>Rychlost ve směru osy x (povoleny mezery)</source>
        <translation>Velocity along the x axis (spaces allowed)</translation>
    </message>
    <message>
        <source>Příklady vzorců</source>
        <translation>Examples of formulas</translation>
    </message>
    <message>
        <source>Předdefinované proměnné</source>
        <translation>Predefined variables</translation>
    </message>
    <message>
        <source>Číslo 1 je přednastaveno</source>
        <translation>Number 1 is preset</translation>
    </message>
    <message>
        <source>Úhle otočení souřadné soustavy</source>
        <translation>Rotation angle of the coordinate system</translation>
    </message>
    <message>
        <source>Hodnota úhlové rychlosti (rad/s)</source>
        <translation>Angular velocity (rad/s)</translation>
    </message>
    <message>
        <source>Operátory</source>
        <translation>Operators</translation>
    </message>
    <message>
        <source>Známé funkce</source>
        <translation>Known functions</translation>
    </message>
    <message>
        <source>Sin, Cos, Tan, Ln, Exp, Sqrt (odmocnina)</source>
        <translation>Sin, Cos, Tan, Ln, Exp, Sqrt (square root)</translation>
    </message>
    <message>
        <source>arcSin, arcCos, arcTan, Log, Abs (absolutní hodnota)</source>
        <translation>arcSin, arcCos, arcTan, Log, Abs (absolute value)</translation>
    </message>
    <message>
        <source>Levé tlačítko = skrýt nebo změnit sloupec; pravé tlačítko = odstranit</source>
        <translation>Left button = hide or change a column; right button = remove</translation>
    </message>
    <message>
        <source>Změnit vzorec, jeho komentář nebo jednotku</source>
        <translation>Change the formula, its comment or its unit</translation>
    </message>
    <message>
        <source>Vlastní model</source>
        <translation>Own model</translation>
    </message>
    <message>
        <source>Rovnice modelu ve tvaru vzorce, nezávisle proměnná je t (například y = A*exp(-k*t)*sin(w*t+f) + C). Goniometrické funkce počítají v radiánech. Parametry jsou všechny ostatní názvy. „Proložit“ je hledá od hodnot v tabulce, „Použít hodnoty“ nakreslí model přímo s nimi.</source>
        <translation>The model&apos;s equation as a formula, the independent variable is t (for example y = A*exp(-k*t)*sin(w*t+f) + C). Trigonometric functions work in radians. The parameters are all the other names. &quot;Fit&quot; looks for them from the values in the table, &quot;Use the values&quot; draws the model with them as they are.</translation>
    </message>
    <message>
        <source>Parametr</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Proložit</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Použít hodnoty</source>
        <translation>Use the values</translation>
    </message>
    <message>
        <source>Nakreslit model s hodnotami z tabulky, bez proložení</source>
        <translation>Draw the model with the values in the table, without a fit</translation>
    </message>
    <message>
        <source>Proložit model daty; hodnoty v tabulce jsou počáteční</source>
        <translation>Fit the model to the data; the values in the table are starting values</translation>
    </message>
    <message>
        <source>Rovnici nelze použít: %1</source>
        <translation>The equation cannot be used: %1</translation>
    </message>
    <message>
        <source>Hodnota parametru %1 není číslo.</source>
        <translation>The value of parameter %1 is not a number.</translation>
    </message>
    <message>
        <source>Přemístěte obrázek a upravte jeho rozměry pomocí levého tlačítka myši</source>
        <translation>Move the picture and change its size with the left mouse button</translation>
    </message>
    <message>
        <source>Tisk</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Nadpis</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>|Přidat nadpis</source>
        <translation>|Add a title</translation>
    </message>
    <message>
        <source>Přidat nadpis</source>
        <translation>Add a title</translation>
    </message>
    <message>
        <source>Vybrat font písma pro nadpis</source>
        <translation>Choose the title&apos;s font</translation>
    </message>
    <message>
        <source>Velikost fontu nadpisu</source>
        <translation>Title font size</translation>
    </message>
    <message>
        <source>Zvětšení:</source>
        <translation>Zoom:</translation>
    </message>
    <message>
        <source>Orientace</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>Na šířku otočí graf o 90° vzhledem ke vstupní orientaci papíru</source>
        <translation>Landscape turns the graph by 90° from the paper&apos;s orientation</translation>
    </message>
    <message>
        <source>Na výšku</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Na šířku</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>Rychlý formát stránky</source>
        <translation>Quick page format</translation>
    </message>
    <message>
        <source>Vybrat formát stránky</source>
        <translation>Choose the page format</translation>
    </message>
    <message>
        <source>Nahoru</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Celá stránka</source>
        <translation>Whole page</translation>
    </message>
    <message>
        <source>Jednoduchý osobní tisk nebo dvojitý automatický</source>
        <translation>Simple printing by hand or double-sided automatic</translation>
    </message>
    <message>
        <source>Uložit jako PDF</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>Dvojitý</source>
        <translation>Double-sided</translation>
    </message>
    <message>
        <source>Soubor PDF „%1“ nelze uložit.</source>
        <translation>The PDF file &quot;%1&quot; cannot be saved.</translation>
    </message>
    <message>
        <source>Důvod: %1</source>
        <translation>Reason: %1</translation>
    </message>
    <message>
        <source>Znázornění několika křivek</source>
        <translation>Showing several curves</translation>
    </message>
    <message>
        <source>několika bodů</source>
        <translation>several points</translation>
    </message>
    <message>
        <source>Nakreslit...</source>
        <translation>Draw...</translation>
    </message>
    <message>
        <source>Měřítko:</source>
        <translation>Scale:</translation>
    </message>
    <message>
        <source>znázorňuje</source>
        <translation>stands for</translation>
    </message>
    <message>
        <source>Nakreslit vektory :</source>
        <translation>Draw vectors :</translation>
    </message>
    <message>
        <source>počáteční</source>
        <translation>initial</translation>
    </message>
    <message>
        <source>přidané</source>
        <translation>added</translation>
    </message>
    <message>
        <source>Nakreslit křivky :</source>
        <translation>Draw curves :</translation>
    </message>
    <message>
        <source>Nakreslit úsečky :</source>
        <translation>Draw segments :</translation>
    </message>
    <message>
        <source>Editace</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Kopírovat obrázek do schránky</source>
        <translation>Copy the picture to the clipboard</translation>
    </message>
    <message>
        <source>Obnovit graf</source>
        <translation>Refresh the graph</translation>
    </message>
    <message>
        <source>Znázornit sloupce vztahující se k souřadnicím</source>
        <translation>Show the columns of the coordinates</translation>
    </message>
    <message>
        <source>Znázornit slupce vztahující se k rychlosti</source>
        <translation>Show the columns of the velocity</translation>
    </message>
    <message>
        <source>Znázornit sloupce vztahující se ke zrychlení</source>
        <translation>Show the columns of the acceleration</translation>
    </message>
    <message>
        <source>Znázornit sloupce vztahující se k polárním veličinám</source>
        <translation>Show the columns of the polar quantities</translation>
    </message>
    <message>
        <source>Nakreslit úsečky spojující body (lomená čára)</source>
        <translation>Draw segments joining the points (polyline)</translation>
    </message>
    <message>
        <source>Nakreslit počátek soustavy souřadnic</source>
        <translation>Draw the origin of the coordinate system</translation>
    </message>
    <message>
        <source>Číslovat body</source>
        <translation>Number the points</translation>
    </message>
    <message>
        <source>Čísla bodů vpravo od bodů</source>
        <translation>Point numbers right of the points</translation>
    </message>
    <message>
        <source>Znázornit trajektorii jako na videosekvenci</source>
        <translation>Show the trajectory as in the video</translation>
    </message>
    <message>
        <source>Znázornit trajektorii v soustavě souřadné</source>
        <translation>Show the trajectory in the coordinate system</translation>
    </message>
    <message>
        <source>Zobrazit rovnici během změny modelu</source>
        <translation>Show the equation while changing the model</translation>
    </message>
    <message>
        <source>Zobrazit statistiky během změny modelu</source>
        <translation>Show the statistics while changing the model</translation>
    </message>
    <message>
        <source>Vložit nulovou hodnotu na vodorovnou osu</source>
        <translation>Include zero on the horizontal axis</translation>
    </message>
    <message>
        <source>Vložit nulovou hodnotu na svislou osu</source>
        <translation>Include zero on the vertical axis</translation>
    </message>
    <message>
        <source>Potvrdit zvětšení osy x</source>
        <translation>Confirm zooming the x axis</translation>
    </message>
    <message>
        <source>Potvrdit zvětšení osy y</source>
        <translation>Confirm zooming the y axis</translation>
    </message>
    <message>
        <source>Bublina s hodnotami</source>
        <translation>Bubble with values</translation>
    </message>
    <message>
        <source>nahoře vlevo</source>
        <translation>top left</translation>
    </message>
    <message>
        <source>nahoře vpravo</source>
        <translation>top right</translation>
    </message>
    <message>
        <source>dole vlevo</source>
        <translation>bottom left</translation>
    </message>
    <message>
        <source>dole vpravo</source>
        <translation>bottom right</translation>
    </message>
    <message>
        <source>Šířka čar a značek</source>
        <translation>Width of lines and marks</translation>
    </message>
    <message>
        <source>Vyhladit rychlost</source>
        <translation>Smooth the velocity</translation>
    </message>
    <message>
        <source>Vyhladit zrychlení</source>
        <translation>Smooth the acceleration</translation>
    </message>
    <message>
        <source>Časová základna...</source>
        <translation>Time base...</translation>
    </message>
    <message>
        <source>Vzorce a konstanty...</source>
        <translation>Formulas and constants...</translation>
    </message>
    <message>
        <source>Kopírování do schránky hotovo.</source>
        <translation>Copied to the clipboard.</translation>
    </message>
    <message>
        <source>Poté, co zavřete toto okno, otevřete jiný program a stiskněte současně Ctrl + V (nebo z nabídkové lišty Úpravy&gt; Vložit).</source>
        <translation>After closing this window, open another program and press Ctrl + V (or use Edit &gt; Paste from its menu bar).</translation>
    </message>
    <message>
        <source>Zkopírovaný obrázek může být rozdělen a upravován část po části.</source>
        <translation>The copied picture can be split up and edited piece by piece.</translation>
    </message>
    <message>
        <source>Uložení do obrazového souboru hotovo.</source>
        <translation>Saved to a picture file.</translation>
    </message>
    <message>
        <source>Soubor má příponu %1.</source>
        <translation>The file has the extension %1.</translation>
    </message>
    <message>
        <source>Vyberte nejprve model (přímka, parabola, sinus, ˙).</source>
        <translation>First choose a model (line, parabola, sine, ˙).</translation>
    </message>
    <message>
        <source>|Poloha kurzoru nad křivkou určuje měněný parametr  ; Ctrl nebo Alt pro zpomalení deformace</source>
        <translation>|The pointer&apos;s place over the curve decides the parameter changed  ; Ctrl or Alt to slow the change</translation>
    </message>
    <message>
        <source>|Poloha kurzoru nad křivkou určuje měněný parametr ; stiskněte současně klávesu Ctrl (nebo Alt) pro zpomalení deformace</source>
        <translation>|The pointer&apos;s place over the curve decides the parameter changed ; hold Ctrl (or Alt) to slow the change</translation>
    </message>
    <message>
        <source>Model „%1“ nelze proložit.</source>
        <translation>The model &quot;%1&quot; cannot be fitted.</translation>
    </message>
    <message>
        <source>Důvod: %1.</source>
        <translation>Reason: %1.</translation>
    </message>
    <message>
        <source>Zkontrolujte rovnici a počáteční hodnoty.</source>
        <translation>Check the equation and the starting values.</translation>
    </message>
    <message>
        <source>Úsečka</source>
        <translation>Segment</translation>
    </message>
    <message>
        <source>Výběr</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>Měřit</source>
        <translation>Measure</translation>
    </message>
    <message>
        <source>Kopírovat výběrem</source>
        <translation>Copy by selection</translation>
    </message>
    <message>
        <source>Odstranit výběrem</source>
        <translation>Remove by selection</translation>
    </message>
    <message>
        <source>Ohnout oblouk</source>
        <translation>Bend the arc</translation>
    </message>
    <message>
        <source>Posunout</source>
        <translation>Pan</translation>
    </message>
    <message>
        <source>Souřadnice kurzoru</source>
        <translation>Pointer coordinates</translation>
    </message>
    <message>
        <source>Upravit model</source>
        <translation>Adjust the model</translation>
    </message>
    <message>
        <source>všechny</source>
        <translation>all</translation>
    </message>
    <message>
        <source>Barva...</source>
        <translation>Colour...</translation>
    </message>
    <message>
        <source>kamery</source>
        <translation>camera</translation>
    </message>
    <message>
        <source>průsvitky</source>
        <translation>overlay</translation>
    </message>
    <message>
        <source>rychlost</source>
        <translation>velocity</translation>
    </message>
    <message>
        <source>zrychlení</source>
        <translation>acceleration</translation>
    </message>
    <message>
        <source>|Rychlost a zrychlení jsou vypočítány v soustavě souřadné spojené s průsvitkou</source>
        <translation>|Velocity and acceleration are computed in the coordinate system attached to the overlay</translation>
    </message>
    <message>
        <source>|Rychlost a zrychlení jsou vypočítané v soustavě souřadné spojené s kamerou</source>
        <translation>|Velocity and acceleration are computed in the coordinate system attached to the camera</translation>
    </message>
    <message>
        <source>v závislosti na čase</source>
        <translation>against time</translation>
    </message>
    <message>
        <source>v soustavě souřadné</source>
        <translation>in the coordinate system</translation>
    </message>
    <message>
        <source>|Soustavy souřadné jsou vzhledem k sobě v posuvném pohybu</source>
        <translation>|The coordinate systems move relative to each other by translation</translation>
    </message>
    <message>
        <source>Znázornění vektoru</source>
        <translation>Vector shown</translation>
    </message>
    <message>
        <source>v závislosti na</source>
        <translation>against</translation>
    </message>
    <message>
        <source>Skrýt sloupec nebo změnit počet platných číslic</source>
        <translation>Hide the column or change the number of significant digits</translation>
    </message>
    <message>
        <source>bod %1</source>
        <translation>point %1</translation>
    </message>
    <message>
        <source>čas (s)</source>
        <translation>time (s)</translation>
    </message>
    <message>
        <source>%1 %2 (%3)</source>
        <translation>%1 of %2 (%3)</translation>
    </message>
    <message>
        <source>x-ová souřadnice (m)</source>
        <translation>x-coordinate (m)</translation>
    </message>
    <message>
        <source>Y-ová souřadnice (m)</source>
        <translation>y-coordinate (m)</translation>
    </message>
    <message>
        <source>Problém s jednotkami!</source>
        <translation>Problem with the units!</translation>
    </message>
    <message>
        <source>Exportovat do textového souboru</source>
        <translation>Export to a text file</translation>
    </message>
    <message>
        <source>Text oddělený tabulátory (*.txt)</source>
        <translation>Tab-separated text (*.txt)</translation>
    </message>
    <message>
        <source>Obrázek PNG (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>Obrázek BMP (*.bmp)</source>
        <translation>BMP picture (*.bmp)</translation>
    </message>
    <message>
        <source>Exportovat do obrazového souboru</source>
        <translation>Export to a picture file</translation>
    </message>
    <message>
        <source>Sešit Excel (*.xlsx)</source>
        <translation>Excel workbook (*.xlsx)</translation>
    </message>
    <message>
        <source>Tabulka OpenDocument (*.ods)</source>
        <translation>OpenDocument spreadsheet (*.ods)</translation>
    </message>
    <message>
        <source>Hodnoty oddělené středníkem nebo čárkou (*.csv)</source>
        <translation>Values separated by semicolons or commas (*.csv)</translation>
    </message>
    <message>
        <source>Exportovat tabulku do souboru</source>
        <translation>Export the table to a file</translation>
    </message>
    <message>
        <source>Bylo vykonáno kopírování do schránky.</source>
        <translation>Copied to the clipboard.</translation>
    </message>
    <message>
        <source>Poté, co uzavřete toto okno, otevřete příslušný program a stiskněte současně Ctrl + V (nebo vyberte v menu Editovat &gt; Vložit).</source>
        <translation>After closing this window, open the program you want and press Ctrl + V (or choose Edit &gt; Paste in its menu).</translation>
    </message>
    <message>
        <source>Prvky sloupců jsou odděleny tabulátory.</source>
        <translation>The columns&apos; items are separated by tabs.</translation>
    </message>
    <message>
        <source>Uložení do textového souboru bylo vykonáno.</source>
        <translation>Saved to a text file.</translation>
    </message>
    <message>
        <source>Uložení do tabulkového souboru bylo vykonáno.</source>
        <translation>Saved to a spreadsheet file.</translation>
    </message>
    <message>
        <source>Byla detekována chyba.</source>
        <translation>An error was detected.</translation>
    </message>
    <message>
        <source>Dočasný soubor nelze vytvořit.</source>
        <translation>A temporary file cannot be created.</translation>
    </message>
    <message>
        <source>Žádný program nedokázal otevřít soubor:</source>
        <translation>No program could open the file:</translation>
    </message>
    <message>
        <source>Kopírování bylo přerušeno, protože není možné najít program Regressi.</source>
        <translation>Copying was stopped because the regression program cannot be found.</translation>
    </message>
    <message>
        <source>Postupujte dle následujících instrukcí :</source>
        <translation>Follow these instructions :</translation>
    </message>
    <message>
        <source>použijte tlačítko « Vyhledat » v následujícím okně</source>
        <translation>use the « Search » button in the next window</translation>
    </message>
    <message>
        <source>jestliže jste byli úspěšní, použijte tlačítko « Otevřít »</source>
        <translation>if you succeeded, use the « Open » button</translation>
    </message>
    <message>
        <source>Nakonec znovu spusťte kopírování (Editace &gt; kopírovat a spustit &gt; Regressi).</source>
        <translation>Finally start copying again (Edit &gt; copy and start &gt; the regression program).</translation>
    </message>
    <message>
        <source>Regressi nepodporuje velký počet proměnných (&gt; 16).</source>
        <translation>The regression program does not support many variables (&gt; 16).</translation>
    </message>
    <message>
        <source>Výsledek kopírování může být náhodný.</source>
        <translation>The result of the copy may be unreliable.</translation>
    </message>
    <message>
        <source>Nahradit</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Tabulka obsahuje nedefinované hodnoty.</source>
        <translation>The table has undefined values.</translation>
    </message>
    <message>
        <source>Ve starší verzi programu Regressi nemusí být správně rozpoznány některé hodnoty.</source>
        <translation>An older version of the regression program may not read some values correctly.</translation>
    </message>
    <message>
        <source>Nahradit nedefinované hodnoty nulovými hodnotami?</source>
        <translation>Replace the undefined values by zeros?</translation>
    </message>
    <message>
        <source>byla detekována chyba. Není možné spustit Regresi..</source>
        <translation>an error was detected. The regression program cannot be started..</translation>
    </message>
    <message>
        <source>Soubor „%1“ nelze zapsat. Vyberte jinou složku nebo uvolněte místo na disku.</source>
        <translation>The file &quot;%1&quot; cannot be written. Choose another folder or free some disk space.</translation>
    </message>
    <message>
        <source>Do složky souboru „%1“ nelze zapisovat. Vyberte jinou složku.</source>
        <translation>The folder of the file &quot;%1&quot; cannot be written. Choose another folder.</translation>
    </message>
    <message>
        <source>Sešit „%1“ nelze vytvořit. Uvolněte místo na disku a zkuste to znovu.</source>
        <translation>The workbook &quot;%1&quot; cannot be created. Free some disk space and try again.</translation>
    </message>
    <message>
        <source>Sešit „%1“ nelze zapsat. Uvolněte místo na disku a zkuste to znovu.</source>
        <translation>The workbook &quot;%1&quot; cannot be written. Free some disk space and try again.</translation>
    </message>
    <message>
        <source>Tabulku „%1“ nelze vytvořit. Uvolněte místo na disku a zkuste to znovu.</source>
        <translation>The spreadsheet &quot;%1&quot; cannot be created. Free some disk space and try again.</translation>
    </message>
    <message>
        <source>Tabulku „%1“ nelze zapsat. Uvolněte místo na disku a zkuste to znovu.</source>
        <translation>The spreadsheet &quot;%1&quot; cannot be written. Free some disk space and try again.</translation>
    </message>
    <message>
        <source>Nejprve nakreslete obrys sledovaného předmětu.</source>
        <translation>First draw the outline of the tracked object.</translation>
    </message>
    <message>
        <source>Sekvence začíná poslední obrázkem videa (sledování není možné).</source>
        <translation>The sequence starts at the last frame of the video (tracking is not possible).</translation>
    </message>
    <message>
        <source>Nejprve otevřete videosekvenci</source>
        <translation>First open a video</translation>
    </message>
    <message>
        <source>Číslo prvního sledovaného obrázku není správné.</source>
        <translation>The number of the first tracked frame is not right.</translation>
    </message>
    <message>
        <source>%1–%2</source>
        <translation>%1–%2</translation>
    </message>
    <message>
        <source>Předmět nebyl nalezen na snímku %1.</source>
        <translation>The object was not found on frame %1.</translation>
    </message>
    <message>
        <source>Předmět nebyl nalezen na snímcích %1.</source>
        <translation>The object was not found on frames %1.</translation>
    </message>
    <message>
        <source>Nejprve spusťte sledování a přejděte na snímek za prvním snímkem sekvence, na kterém chcete polohu předmětu opravit.</source>
        <translation>First run tracking, then go to a frame after the first frame of the sequence on which you want to fix the object&apos;s position.</translation>
    </message>
    <message>
        <source>|Levé tlačítko = předmět je zde: snímek dostane značku a sledování pokračuje od něj</source>
        <translation>|Left button = the object is here: the frame gets a mark and tracking goes on from it</translation>
    </message>
    <message>
        <source>|Levé tlačítko = přidat vrchol mnohoúhelníku; dvojklik na levé tlačítko = ukončit; pravé tlačítko = smazat</source>
        <translation>|Left button = add a corner of the polygon; double click = finish; right button = erase</translation>
    </message>
    <message>
        <source>| Levé tlačítko - 1. kliknutí = začít trasování ; levé tlačítko - 2. kliknutí = ukončit ; pravé tlačítko = smazat</source>
        <translation>| Left button - 1st click = start tracing ; left button - 2nd click = finish ; right button = erase</translation>
    </message>
    <message>
        <source>|Levé tlačítko - 1. kliknutí = střed kružnice ; levé tlačítko - 2. kliknutí = ukončit ; pravé tlačítko = smazat</source>
        <translation>|Left button - 1st click = centre of the circle ; left button - 2nd click = finish ; right button = erase</translation>
    </message>
    <message>
        <source>Předchozí stránka nápovědy</source>
        <translation>Previous help page</translation>
    </message>
    <message>
        <source>Obsah</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Začátek nápovědy</source>
        <translation>Start of the help</translation>
    </message>
    <message>
        <source>Příklady</source>
        <translation>Examples</translation>
    </message>
    <message>
        <source>míč</source>
        <translation>ball</translation>
    </message>
    <message>
        <source>hrot oštěpu</source>
        <translation>javelin tip</translation>
    </message>
    <message>
        <source>střed Země</source>
        <translation>centre of the Earth</translation>
    </message>
    <message>
        <source>označit polohy tělesa  </source>
        <translation>mark the positions of the body  </translation>
    </message>
    <message>
        <source>Změnit jméno a barvu každé značky</source>
        <translation>Change the name and colour of each mark</translation>
    </message>
    <message>
        <source>Jména se používají pro přehlednější výsledky</source>
        <translation>The names make the results clearer</translation>
    </message>
    <message>
        <source>Číslo značky</source>
        <translation>Mark number</translation>
    </message>
    <message>
        <source>Použijte číselnou klávesnici z hlavního okna</source>
        <translation>Use the number keys of the main window</translation>
    </message>
    <message>
        <source>Nezapomeňte člen před jménem</source>
        <translation>Remember the article before the name</translation>
    </message>
    <message>
        <source>značka označit polohy tělesa ...</source>
        <translation>mark mark the positions of the body ...</translation>
    </message>
    <message>
        <source>Střed průsvitky následuje souřadnice</source>
        <translation>The overlay&apos;s centre follows the coordinates</translation>
    </message>
    <message>
        <source>Barva souřadných os a měřítka</source>
        <translation>Colour of the coordinate axes and the scale</translation>
    </message>
    <message>
        <source>Zadání hesla</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Heslo</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>&amp;Annuler</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Předvolby</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>Funkce</source>
        <translation>Functions</translation>
    </message>
    <message>
        <source>Zadání vzorců a konstant</source>
        <translation>Entering formulas and constants</translation>
    </message>
    <message>
        <source>Společné volby grafů</source>
        <translation>Common graph options</translation>
    </message>
    <message>
        <source>Dialogové okno</source>
        <translation>Dialog window</translation>
    </message>
    <message>
        <source>Menu Soubor</source>
        <translation>File menu</translation>
    </message>
    <message>
        <source>nabídka Zobrazení</source>
        <translation>View menu</translation>
    </message>
    <message>
        <source>Obecné</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Rychlost</source>
        <translation>Velocity</translation>
    </message>
    <message>
        <source>Zrychlení</source>
        <translation>Acceleration</translation>
    </message>
    <message>
        <source>Kruhové veličiny</source>
        <translation>Polar quantities</translation>
    </message>
    <message>
        <source>Střih videa</source>
        <translation>Video editing</translation>
    </message>
    <message>
        <source>Automatické sledování</source>
        <translation>Automatic tracking</translation>
    </message>
    <message>
        <source>Zachytávání videa</source>
        <translation>Video capture</translation>
    </message>
    <message>
        <source>Rychlé zobrazení</source>
        <translation>Quick display</translation>
    </message>
    <message>
        <source>malá|střední|velká</source>
        <translation>small|medium|large</translation>
    </message>
    <message>
        <source>Jazyk programu (platí od příštího spuštění)</source>
        <translation>Program language (from the next start)</translation>
    </message>
    <message>
        <source>Automaticky|Čeština|English</source>
        <translation>Automatic|Čeština|English</translation>
    </message>
    <message>
        <source>Potvrdit ukončení programu</source>
        <translation>Confirm quitting the program</translation>
    </message>
    <message>
        <source>Potvrdit uzavření souboru</source>
        <translation>Confirm closing a file</translation>
    </message>
    <message>
        <source>Doporučit zadání názvu předmětů</source>
        <translation>Suggest naming the objects</translation>
    </message>
    <message>
        <source>Největší počet dříve otevřených souborů</source>
        <translation>Largest number of recent files</translation>
    </message>
    <message>
        <source>Zmrazit menu: Soubor &gt; Otevřít předcházející soubor &gt; ...</source>
        <translation>Freeze the menu: File &gt; Open a recent file &gt; ...</translation>
    </message>
    <message>
        <source>Číslovat značky od nuly (přednastaveno číslování od jedné)</source>
        <translation>Number the marks from zero (preset: from one)</translation>
    </message>
    <message>
        <source>Zadat měřítko ve dvou směrech (vodorovném a svislém)</source>
        <translation>Set the scale in two directions (horizontal and vertical)</translation>
    </message>
    <message>
        <source>Znázornit rychlost ve výsledcích</source>
        <translation>Show the velocity in the results</translation>
    </message>
    <message>
        <source>Vyhladit hodnoty rychlosti</source>
        <translation>Smooth the velocity values</translation>
    </message>
    <message>
        <source>Skrýt rychlosti na začátku a konci (jedna značka)</source>
        <translation>Hide the velocities at the start and end (one mark)</translation>
    </message>
    <message>
        <source>Znázornit ve výsledcích zrychlení</source>
        <translation>Show the acceleration in the results</translation>
    </message>
    <message>
        <source>Vyhladit hodnoty zrychlení</source>
        <translation>Smooth the acceleration values</translation>
    </message>
    <message>
        <source>Skrýt zrychlení na začátku a konci (dvě značky)</source>
        <translation>Hide the accelerations at the start and end (two marks)</translation>
    </message>
    <message>
        <source>Ukázat úhlové veličiny mezi výsledky</source>
        <translation>Show the angular quantities among the results</translation>
    </message>
    <message>
        <source>Potvrdit střih videa</source>
        <translation>Confirm video editing</translation>
    </message>
    <message>
        <source>Povolit změnu videa na obrázky</source>
        <translation>Allow turning a video into pictures</translation>
    </message>
    <message>
        <source>Povolit změnu obrázků na video</source>
        <translation>Allow turning pictures into a video</translation>
    </message>
    <message>
        <source>Zobrazit dialogové okno, když je obrázek schován</source>
        <translation>Show a dialog window when a frame is hidden</translation>
    </message>
    <message>
        <source>Potvrdit sledování a automatické označování</source>
        <translation>Confirm tracking and automatic marking</translation>
    </message>
    <message>
        <source>Poloměr vyhledávací oblasti cíle (v pixelech)</source>
        <translation>Radius of the target&apos;s search area (in pixels)</translation>
    </message>
    <message>
        <source>kruh|lomená čára|volný</source>
        <translation>circle|polyline|free</translation>
    </message>
    <message>
        <source>Nakreslit oblast hledání cíle</source>
        <translation>Draw the target&apos;s search area</translation>
    </message>
    <message>
        <source>Potvrdit nahrávání videa</source>
        <translation>Confirm video recording</translation>
    </message>
    <message>
        <source>Nabídnout tento příkaz v nabídkové liště Výsledky</source>
        <translation>Offer this command in the Results menu bar</translation>
    </message>
    <message>
        <source>Montrer les colonnes liées aux grandeurs polaires</source>
        <translation>Show the columns of the polar quantities</translation>
    </message>
    <message>
        <source>Nakreslit obrázek videosekvence</source>
        <translation>Draw the video frame</translation>
    </message>
    <message>
        <source>Zobrazovat bublinu s hodnotami při modifikaci objektu</source>
        <translation>Show a bubble with the values while changing an object</translation>
    </message>
    <message>
        <source>Nakreslit počáteční vektory</source>
        <translation>Draw the initial vectors</translation>
    </message>
    <message>
        <source>Nakreslit počáteční úsečky</source>
        <translation>Draw the initial segments</translation>
    </message>
    <message>
        <source>Nakreslit počáteční křivky</source>
        <translation>Draw the initial curves</translation>
    </message>
    <message>
        <source>Nabídnout tento příkaz ve výpočtu vzorců</source>
        <translation>Offer this command in the formula calculation</translation>
    </message>
    <message>
        <source>Přidat nebo odstranit oblíbené vzorce</source>
        <translation>Add or remove favourite formulas</translation>
    </message>
    <message>
        <source>Vyjádřit úhly v radiánech (přednastaveno ve stupních)</source>
        <translation>Express angles in radians (preset: degrees)</translation>
    </message>
    <message>
        <source>Systém</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Omezit přístup k volbám heslem</source>
        <translation>Protect the settings with a password</translation>
    </message>
    <message>
        <source>Přiřadit příponu MLB programu Motilab</source>
        <translation>Open MLB files with Motilab</translation>
    </message>
    <message>
        <source>Nástroje</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Personalizovat lištu nástrojů</source>
        <translation>Customise the tool bar</translation>
    </message>
    <message>
        <source>Stisknuté tlačítko nebude v liště nástrojů</source>
        <translation>A pressed button will not be on the tool bar</translation>
    </message>
    <message>
        <source>Chyba čtení nastavení přiřazení souborů (mimeapps.list)</source>
        <translation>Error reading the file associations (mimeapps.list)</translation>
    </message>
    <message>
        <source>Chyba zápisu nastavení přiřazení souborů (mimeapps.list)</source>
        <translation>Error writing the file associations (mimeapps.list)</translation>
    </message>
    <message>
        <source>Nastavení nebylo možné uložit:</source>
        <translation>The settings could not be saved:</translation>
    </message>
    <message>
        <source>Změny platí do ukončení programu.</source>
        <translation>The changes hold until the program quits.</translation>
    </message>
    <message>
        <source>Informace o videosouboru</source>
        <translation>Video file information</translation>
    </message>
    <message>
        <source>Počet obrázků za sekundu : </source>
        <translation>Frames per second : </translation>
    </message>
    <message>
        <source>Délka sekvence : </source>
        <translation>Length of the video : </translation>
    </message>
    <message>
        <source>Dekódováno : </source>
        <translation>Decoded : </translation>
    </message>
    <message>
        <source>Vlastnosti</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Radiány</source>
        <translation>Radians</translation>
    </message>
    <message>
        <source>Stupně</source>
        <translation>Degrees</translation>
    </message>
    <message>
        <source>π</source>
        <translation>π</translation>
    </message>
    <message>
        <source>√</source>
        <translation>√</translation>
    </message>
    <message>
        <source>x²</source>
        <translation>x²</translation>
    </message>
    <message>
        <source>←</source>
        <translation>←</translation>
    </message>
    <message>
        <source>|◀</source>
        <translation>|◀</translation>
    </message>
    <message>
        <source>◀</source>
        <translation>◀</translation>
    </message>
    <message>
        <source>▶</source>
        <translation>▶</translation>
    </message>
    <message>
        <source>▶|</source>
        <translation>▶|</translation>
    </message>
    <message>
        <source>▲</source>
        <translation>▲</translation>
    </message>
    <message>
        <source>Předchozí zadávání</source>
        <translation>Previous entry</translation>
    </message>
    <message>
        <source>▼</source>
        <translation>▼</translation>
    </message>
    <message>
        <source>Následující zadávání</source>
        <translation>Next entry</translation>
    </message>
    <message>
        <source>Pomoc k zadávání</source>
        <translation>Entry help</translation>
    </message>
    <message>
        <source>−</source>
        <translation>−</translation>
    </message>
    <message>
        <source>Odstranit pomůcku vybranou ze seznamu</source>
        <translation>Remove the item chosen in the list</translation>
    </message>
    <message>
        <source>Oblíbené vzorce</source>
        <translation>Favourite formulas</translation>
    </message>
    <message>
        <source>Přidat vzorec zadanou v seznamu</source>
        <translation>Add the formula typed in the list</translation>
    </message>
    <message>
        <source>Vyjmout</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Vložit</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Potvrdit zadávání</source>
        <translation>Confirm the entry</translation>
    </message>
    <message>
        <source>Vzorec</source>
        <translation>Formula</translation>
    </message>
    <message>
        <source>Často používané jednotky</source>
        <translation>Units often used</translation>
    </message>
    <message>
        <source>Přidat jednotku zadanou v seznamu</source>
        <translation>Add the unit typed in the list</translation>
    </message>
    <message>
        <source>Komentář</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Běžné komentáře</source>
        <translation>Usual comments</translation>
    </message>
    <message>
        <source>Přidat komentář zadaný v seznamu</source>
        <translation>Add the comment typed in the list</translation>
    </message>
    <message>
        <source>Texty</source>
        <translation>Texts</translation>
    </message>
    <message>
        <source>Vyhledat soubor</source>
        <translation>Find a file</translation>
    </message>
    <message>
        <source>Ve složce</source>
        <translation>In the folder</translation>
    </message>
    <message>
        <source>Videosoubor (*.avi,*.mpg,*.mpeg,*.wmv,*.mov)|*.avi;*.mpg;*.mpeg;*.wmv;*.mov|Soubor Motilab (*.mlb)|*.mlb</source>
        <translation>Video file (*.avi,*.mpg,*.mpeg,*.wmv,*.mov)|*.avi;*.mpg;*.mpeg;*.wmv;*.mov|Motilab file (*.mlb)|*.mlb</translation>
    </message>
    <message>
        <source>Prohledávat: %1</source>
        <translation>Searching: %1</translation>
    </message>
    <message>
        <source>Počet nalezených souborů: %1</source>
        <translation>Files found: %1</translation>
    </message>
    <message>
        <source>Zařízení tuto vlastnost nenabízí.</source>
        <translation>The device does not offer this property.</translation>
    </message>
    <message>
        <source>chybí 1 snímek (za snímkem %1)</source>
        <translation>1 frame is missing (after frame %1)</translation>
    </message>
    <message>
        <source>chybí %1 snímky (za snímkem %2)</source>
        <translation>%1 frames are missing (after frame %2)</translation>
    </message>
    <message>
        <source>chybí %1 snímky (za snímky %2)</source>
        <translation>%1 frames are missing (after frames %2)</translation>
    </message>
    <message>
        <source>chybí %1 snímků (za snímkem %2)</source>
        <translation>%1 frames are missing (after frame %2)</translation>
    </message>
    <message>
        <source>chybí %1 snímků (za snímky %2)</source>
        <translation>%1 frames are missing (after frames %2)</translation>
    </message>
    <message>
        <source>1 snímek se opakuje (%1)</source>
        <translation>1 frame is repeated (%1)</translation>
    </message>
    <message>
        <source>%1 snímky se opakují (%2)</source>
        <translation>%1 frames are repeated (%2)</translation>
    </message>
    <message>
        <source>%1 snímků se opakuje (%2)</source>
        <translation>%1 frames are repeated (%2)</translation>
    </message>
    <message>
        <source>Ve videu %1.</source>
        <translation>In the video, %1.</translation>
    </message>
    <message>
        <source>Ve videu %1 a %2.</source>
        <translation>In the video, %1 and %2.</translation>
    </message>
    <message>
        <source>Video bylo natočeno zpomaleně (%1 snímků/s) a přehrává se %2 snímků/s.</source>
        <translation>The video was recorded in slow motion (%1 frames/s) and plays at %2 frames/s.</translation>
    </message>
    <message>
        <source>Měření pohybu z videa</source>
        <translation>Measuring motion from video</translation>
    </message>
    <message>
        <source>Čekejte prosím ...</source>
        <translation>Please wait ...</translation>
    </message>
</context>
</TS>
