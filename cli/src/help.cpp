// SPDX-License-Identifier: MIT
// --help: its text, within 80 columns.
#include "zel/cli/modes.h"

namespace zel::cli {

using namespace std::string_view_literals;

// The view points into a string literal, which exists for the whole run, so callers may keep it
// and have nothing to free. The text is written by hand and nothing ties it to the code that
// prints the answers: a label, column or order changed in format.cpp, such as "Limited" or the
// place of MIN and MAX, has to be changed here as well. The same holds for the defaults and limits
// it names, such as 3 parts for --combine or 20 pairs for --top.
std::string_view helpText() {
    // The raw literal needs its delimiter: the text contains a closing parenthesis followed by a
    // quote, as in "1k + (2.2k | 4.7k)", which would end a literal without one. Backslashes stay
    // as typed, so the printf examples show \t and \n as two characters each, and <TAB> is printed
    // as a word. The text starts right after the parenthesis to avoid an empty first line, and its
    // last line break stands before the closing delimiter. Width has to be counted in characters,
    // since signs such as Ω and µ take two bytes in UTF-8.
    return R"help(Usage: zelcalc-cli [--volts TEXT] [--volts-unit LABEL] [--current TEXT]
                   [--current-unit LABEL] [--resistance TEXT]
                   [--resistance-unit LABEL] [--power TEXT] [--power-unit LABEL]
       zelcalc-cli --nearest VALUE|- [--series NAME] [--readable]
       zelcalc-cli --decode MARKING|- [--readable]
       zelcalc-cli --series NAME
       zelcalc-cli --combine TARGET [--parts N] [--every] [--tolerance PCT]
                   [--series NAME] [--range MIN..MAX] [--stock FILE]
                   [--readable]
       zelcalc-cli --divider VIN VOUT [--tolerance PCT] [--vin-tolerance PCT]
                   [--load OHMS] [--within PCT] [--top N] [--series NAME]
                   [--range MIN..MAX] [--stock FILE] [--readable]
       zelcalc-cli --led VSUPPLY VF CURRENT [--count N] [--series NAME]
                   [--range MIN..MAX] [--stock FILE] [--readable]
       zelcalc-cli --eval NETWORK [--tolerance PCT] [--readable]
       zelcalc-cli --batch [FILE...]
       zelcalc-cli --e96 | -h | --help | -V | --version

Ohm's law: enter exactly two of the four quantities; the other two are worked
out from V = I*R and P = V*I and shown in the unit that keeps the number
readable, with four decimals. Prints four lines, NAME<TAB>TEXT<TAB>UNIT, for
Volts, Current, Resistance and Power.

  --volts TEXT, --current TEXT, --resistance TEXT, --power TEXT
      A value for the field. A decimal number that the calculator's field
      reads whole, within its 18 characters ("12", "-4.7", "1.5e3"), is typed
      in as it is, in the unit of --volts-unit and the others (so a plain 470
      is 470 kΩ, in x10E3(K), and 470R is 470 Ω; without --resistance-unit a
      note on standard error says so). A value with an SI prefix
      or its unit is that quantity: p, n, µ or u, m, k or K, M, G, T and V,
      A, W ("12V", "20 mA", "3.3 mV", "2kW"), a resistance as --nearest reads
      it ("4k7", "470R", "2M2", "4.7 kΩ"; an m only before the unit, "4.7
      mΩ"). It is typed in as its number with the point moved, in the unit
      its prefix names, else the nearest ("4k7" is 4.7 in x10E3(K), "2 kA"
      2000 in A), and does not go with a unit option. Any other text ("1,5",
      "12x", "abc") is refused, with what the field would read and how to
      write it. An option left out, "" and "0" are unknown. No tabs, line
      breaks or other control characters.
        zelcalc-cli --volts 12 --resistance 2
        zelcalc-cli --volts 5 --resistance 4k7
  --volts-unit LABEL, --current-unit LABEL, --resistance-unit LABEL,
  --power-unit LABEL
      The unit selected in the field's list. "kV" and "kW" may stand for "KV"
      and "KW", an ASCII 'u' or a Greek 'μ' for 'µ', and for resistance "ohm"
      or "Ω" for x10E0, "kohm" or "kΩ" for x10E3(K), "Mohm" or "MΩ" for
      x10E6(M):
        volts       KV  V (default)  mV  µV
        current     A (default)  mA  µA  nA
        resistance  x10E0  x10E1  x10E2  x10E3(K) (default)  x10E4  x10E5
                    x10E6(M)
        power       KW  W (default)  mW  µW
        zelcalc-cli --current 20 --current-unit mA --power 0.5 --power-unit W

Standard resistor values:

  --nearest VALUE
      The standard values nearest to a resistance of VALUE ohms, in the series
      of --series:
        Nearest<TAB>OHMS<TAB>SHORT<TAB>DEVIATION   VALUE when it is standard,
                                                   else the closer of the two
        Below<TAB>OHMS<TAB>SHORT<TAB>DEVIATION     the largest value < VALUE
        Above<TAB>OHMS<TAB>SHORT<TAB>DEVIATION     the smallest value > VALUE
        Bands<TAB>COLOURS                          Nearest's colour code
        3-character<TAB>CODE                       Nearest's SMD codes: "472",
        4-character<TAB>CODE                       "4701", and EIA-96 "01C"
        EIA-96<TAB>CODE
      A Bands or code line is left out when that code cannot express Nearest.
      Below and Above are the nearest standard values that are not VALUE:
      the neighbours either side when VALUE is itself standard. VALUE
      is a number ("4700", "4.7e3"), with a multiplier letter ("4.7k") or with
      the letter in place of the point ("4k7", "R47", "2M2"), then optionally
      "Ω" or "ohm": L milli, R or r one, K or k kilo, M mega, G giga, T tera.
      One space may stand before the letter or the unit ("4.75 kΩ", "10k
      ohm"). A lower-case m is refused: write L for milliohms or M for megohms.
      Deviations are exact, rounded to two decimals. VALUE "-" reads the values
      from standard input, one a line (see below).
        zelcalc-cli --nearest 4k7 --series E24
  --decode MARKING
      What a resistor's marking says, colour bands or a code printed on the
      part, as --nearest writes values:
        Value<TAB>OHMS<TAB>SHORT   "4700", "4.7k"
        Tolerance<TAB>TEXT         "±5%", when the marking states or implies it
        Tempco<TAB>TEXT            "100 ppm/K", from a sixth band
      Colour bands (IEC 60062): 3 to 6 colour names, separated by spaces or
      hyphens, in either case, "gray" for grey: two digits, the multiplier
      (pink 10^-3, silver 10^-2, gold 10^-1, black 1 ... white 10^9), with a
      fourth band the tolerance (three bands: ±20 %); five and six bands have
      three digits, and the sixth is the temperature coefficient. A colour
      where it cannot stand is named with those that can; when the bands read
      from the other end, that reading is given.
      Printed codes: 3 digits, two and a power of ten ("472" is 4700), or 4,
      three and a power ("4701"); an R for the point ("4R7", "R47", "0R1"; "47R"
      is 47 ohms, never 10^-2 as in some tables); "0" to "0000" a zero-ohm
      jumper; or two digits 01 to 96, the values of the E96 list (01 is 100, 96
      is 976), and a multiplier: Z 10^-3, Y 10^-2, X or S 10^-1, A 1, B or H
      10, C 10^2, D 10^3, E 10^4, F 10^5 ("01C" is 10000, "68X" 49.9; ±1 %).
      Digit codes state no tolerance. Letters in either case; spaces around
      the marking do not count. Bands may also come unquoted, a word each
      ("--decode yellow violet red gold"). MARKING "-" reads the markings from
      standard input, one a line (see below).
        zelcalc-cli --decode "yellow violet red gold"
        zelcalc-cli --decode 4R7
  --series NAME
      E3, E6, E12, E24, E48, E96 (the default) or E192, in upper or lower
      case: the series for --nearest, or on its own, its values from 1 to 10,
      one a line.
        zelcalc-cli --series e12

Networks and dividers of standard parts (values compared exactly):

  --combine TARGET
      The network of standard parts in series and in parallel nearest to a
      resistance of TARGET ohms (written as VALUE is): a line for each count of
      parts from 1 to --parts, up to the first network that is exactly TARGET:
        K<TAB>NETWORK<TAB>OHMS<TAB>SHORT<TAB>DEVIATION
      NETWORK joins the parts by " + " (series) and " | " (parallel), a part
      of it joined the other way in parentheses: "1k + (2.2k | 4.7k)". OHMS is
      its value to six significant figures, SHORT the same as --nearest writes
      it, DEVIATION the difference from TARGET in percent, four decimals. With
      --tolerance, MIN and MAX follow: the value with every part at its lowest
      and at its highest, the extremes, since a network rises with each part.
        zelcalc-cli --combine 9k --series E6
  --divider VIN VOUT
      The divider of two parts, R1 from the input to the output and R2 from
      the output to ground, whose output VIN * R2 / (R1 + R2) is nearest to
      VOUT; of equally near ones, the one with the smallest R1 + R2. VIN and
      VOUT are volts ("12", "3.3 V", "8e-1"), VOUT less than VIN:
        R1<TAB>OHMS<TAB>SHORT
        R2<TAB>OHMS<TAB>SHORT
        Vout<TAB>VOLTS<TAB>DEVIATION        the output, to six figures
        Vout open<TAB>VOLTS<TAB>DEVIATION   with --load: without the load
        Vout min<TAB>VOLTS<TAB>DEVIATION    with a tolerance: the worst case
        Vout max<TAB>VOLTS<TAB>DEVIATION
        Current<TAB>AMPS                    drawn from VIN
        Power R1<TAB>WATTS<TAB>RATING       dissipated at VIN, and the rating
        Power R2<TAB>WATTS<TAB>RATING
      The worst case is exact, at the corners where it lies: R1 at its
      highest, R2 at its lowest (and VIN at its lowest) for Vout min, the other
      way round for Vout max. RATING is the smallest of 1/16, 1/10, 1/8, 1/4,
      1/2, 1, 2, 3 and 5 W that is at least twice WATTS (parts derated to half
      their rating); above 2.5 W it says that a power resistor is needed.
      An adjustable regulator makes Vout = Vref * (1 + R1/R2): give its output
      as VIN and its reference as VOUT, here 3.3 V from 0.8 V:
        zelcalc-cli --divider 3.3 0.8 --series E24
  --parts N
      The most parts of a --combine network: 1, 2, 3 (the default) or 4.
        zelcalc-cli --combine 3.14159k --series E12 --parts 4
  --every
      A --combine line for every count up to --parts, also after an exact one.
        zelcalc-cli --combine 1k5 --parts 2 --series E12 --every
  --tolerance PCT
      The parts' tolerance in percent ("1", "0.5", "5%"), more than 0 and less
      than 100, for --combine, --divider and --eval. Unless told, the parts of
      a --divider have their series' own: E6 20 %, E12 10 %, E24 5 %, E48 2 %,
      E96 1 %, E192 0.5 %; E3 and a stock none, and then no worst case is
      shown.
        zelcalc-cli --divider 12 5 --series E24 --tolerance 1
  --vin-tolerance PCT
      The tolerance of VIN (a regulator's reference), which widens the worst
      case of --divider.
        zelcalc-cli --divider 3.3 0.8 --series E96 --vin-tolerance 1.5
  --load OHMS
      A load of OHMS (written as VALUE is) across R2: the pair is chosen for
      the loaded output, and Vout, Vout min and Vout max are the loaded ones.
        zelcalc-cli --divider 12 5 --series E12 --load 10k
  --within PCT
      Only pairs whose worst case stays within PCT percent of VOUT either way;
      the nearest of them as above. It needs a tolerance. When no pair can,
      the pair whose worst case comes closest is shown, a note says so on
      stderr, and the exit status is 1.
        zelcalc-cli --divider 12 5 --series E96 --within 2
  --top N
      The N best pairs (1 to 20), nearest first, ties broken as above, one
      line each instead, tab-separated, MIN and MAX with a tolerance:
        RANK<TAB>R1<TAB>R2<TAB>VOUT<TAB>DEVIATION<TAB>MIN<TAB>MAX
      R1 and R2 are OHMS, VOUT, MIN and MAX volts to six figures.
        zelcalc-cli --divider 12 5 --series E24 --top 5
  --range MIN..MAX
      The parts are the values of --series from MIN to MAX ohms, both
      included: 10..1M for --combine, 1k..1M for --divider unless told.
        zelcalc-cli --divider 12 5 --series E12 --range 10k..100k
  --stock FILE
      The parts are instead the values listed in FILE, one a line in any
      notation VALUE takes, perhaps with a count after it ("4k7 25", spaces
      or a tab between); blank lines and lines starting with '#' are
      skipped. A value without a count is there as often as a search likes;
      the counts of a value listed twice add up; a count of 0 is out of
      stock. FILE may also be a table with a header row, CSV (commas or
      semicolons, quoted fields) or TSV, as KiCad, InvenTree and Part-DB
      export them: the value in the first column named Value, Resistance or
      Comment, the count in one named Qty, Quantity, Stock, In Stock, Count
      or Amount (names in any case); rows whose value is no resistance are
      skipped, and a line on stderr says how many and which. The form is
      told by the first line. FILE "-" is standard input. Not with --series
      or --range.
        zelcalc-cli --combine 3.3k --stock drawer.txt --parts 4
      With counts no search takes a part more often than FILE holds (R1 = R2
      of --divider needs two), and where a count kept a nearer answer out, a
      line after the answer says which and what it lacks:
        Limited<TAB>NETWORK<TAB>OHMS<TAB>SHORT<TAB>DEVIATION<TAB>NEEDS
        Limited<TAB>R1<TAB>R2<TAB>VOUT<TAB>DEVIATION<TAB>NEEDS
      NEEDS as "needs 2 of 1k, 1 held", a column for each part it lacks.
      Either way the search takes at most 2000 parts for 3 or 4 (100000
      otherwise), and at most 18 digits from the first digit of the largest
      part to the last of the finest (E192 from 1 mOhm to 1 TOhm fits).

The drawer:

  --bom FILE --stock DRAWER
      Checks the parts list FILE (a KiCad BOM with References, Value and
      Quantity, or any file --stock reads; a row without a count needs one)
      against DRAWER, in the list's order, the drawer shared down the list:
      what one line takes, the next cannot. A line for each resistor value:
        VALUE<TAB>NEED<TAB>in stock<TAB>N left      (or "unlimited")
        VALUE<TAB>NEED<TAB>network<TAB>NETWORK<TAB>OHMS<TAB>DEV[<TAB>N in stock]
        VALUE<TAB>NEED<TAB>missing[<TAB>NETWORK<TAB>OHMS<TAB>DEV]
      A value the drawer lacks (or lacks enough of: what it holds goes first)
      is made of a network of up to --parts N parts (1 to 4, default 2) of
      what is left, one network for each part still needed, when it comes
      within --within PCT of it (the list's Tolerance column, else 1 %);
      else it is missing, with the nearest network for information. Then
        Summary<TAB>N values<TAB>N in stock<TAB>N from networks<TAB>N missing
      and the exit status is 1 when any value is missing.
        zelcalc-cli --bom kicad.tsv --stock counted.txt --parts 3
  --labels --output FILE.pdf|FILE.svg
      Labels for the drawer: one for each value of --stock (also those out
      of stock, with the count when the file gives counts) or of --series
      within --range, rising, in a PDF of as many pages as they need or an
      SVG of the first sheet (exit status 1 when more would not fit). Each
      has the value in large type ("4.7 kΩ"), its colour bands (4 for
      values of two figures, E3 to E24, with a gold band; 5 for three
      figures, E48 to E192, with a brown one), its SMD codes and the count.
      FILE is written whole or not at all, and a line says what it holds:
        N labels on N sheets of NAME in 'FILE'
        zelcalc-cli --labels --stock counted.txt --output /tmp/drawer.pdf
  --sheet NAME
      The sheet of labels: L7157 (Avery L7157, A4, 3 x 11 of 64 x 24.3 mm;
      the default), 5160 (Avery 5160, Letter, 3 x 10 of 2.625 x 1 in) or
      grid (A4, with --label-size).
        zelcalc-cli --labels --series E12 --sheet 5160 --output /tmp/e12.pdf
  --label-size WxH
      A grid's labels, in millimetres: 10 to 190 wide, 5 to 270 high
      ("50x20").

Real parts:

  --led VSUPPLY VF CURRENT
      The series resistor for --count LEDs of forward voltage VF from VSUPPLY
      at CURRENT: the smallest part at or above (VSUPPLY - N*VF) / CURRENT, so
      that the current never exceeds CURRENT. The parts are the values of
      --series (E96 unless told), of --range or of --stock. Volts as for
      --divider; CURRENT in amperes, or with "A", "mA", "uA" or "µA" ("20mA"):
        Resistor<TAB>OHMS<TAB>SHORT
        Current<TAB>AMPS<TAB>DEVIATION   through it, and against CURRENT
        Power<TAB>WATTS<TAB>RATING       in the resistor, rated as above
        zelcalc-cli --led 5 2 20mA --series E12
  --count N
      The LEDs in series for --led: 1 (the default) to 100.
        zelcalc-cli --led 12 3.1 20mA --count 3
  --eval NETWORK
      The value of a network written as --combine writes it: parts as VALUE
      is written, " + " series, " | " parallel, parentheses around a part of
      it joined the other way ("4.7k | (1k + 2k2)"), of up to 1000 parts and
      1000 parentheses deep. "+" and "|" at one level are refused: no
      precedence is guessed; a fault is named with its position.
        Value<TAB>OHMS<TAB>SHORT   to six figures
        Min<TAB>OHMS<TAB>SHORT     with --tolerance: every part at its lowest
        Max<TAB>OHMS<TAB>SHORT     and at its highest
        zelcalc-cli --eval "4.7k | 10k"

Every value of the resistor tools (resistances, ranges, stock lines, volts,
currents and percentages) may be written with a decimal comma ("4,7k", "3,3")
as well as a point. Figures are exact and rounded, an exact half to even.

Tables and lists:

  --batch [FILE...]
      Reads the files in order, or standard input when there are none or for
      "-": lines of eight tab-separated columns (volts text, volts unit,
      current text, current unit, resistance text, resistance unit, power
      text, power unit; an empty unit column is the default unit), each text
      read exactly as the calculator reads its field ("4k7" is 4, "12 V" 12:
      the unit has its own column). Each line gives one line out as soon as
      it has been read: the eight columns as the calculator shows them
      afterwards, or the columns as given and a ninth naming the fault. An
      empty line, or one that begins with '#' (a comment, a header), is copied
      as it is. Lines may end in CRLF. A line holds up to 1048576 bytes; a
      longer one is echoed with a ninth column giving its length, and the
      lines after it are answered.
        printf '12\tV\t\t\t2\t\t\t\n' | zelcalc-cli --batch
  --nearest - [--series NAME], --decode -
      Read values or markings from standard input, one a line, and give one
      line for each as soon as it has been read: the line as given, then the
      answer's columns, tab-separated (an empty column when there is none):
        --nearest -  NEAREST DEVIATION BELOW DEVIATION ABOVE DEVIATION BANDS
        --decode -   OHMS TOLERANCE TEMPCO
      NEAREST, BELOW and ABOVE are OHMS. A line that cannot be read gives its
      text, escaped, a tab and "Error: " with the reason, and the lines after
      it are answered. Empty lines, lines that begin with '#', CRLF and long
      lines are taken as with --batch.
        printf '4k7\n1500\n' | zelcalc-cli --nearest - --series E24
  --e96
      The 96 standard 1 % resistor values of the calculator's list, one a
      line.
        zelcalc-cli --e96
  --readable
      Each resistance, voltage, current and power of --nearest, --decode,
      --combine, --divider, --led and --eval as one column with its SI prefix
      and unit, to the same figures, as Zel Resistor Tools shows it: the two
      columns OHMS and SHORT become one, "4.7 kΩ"; AMPS is "404.654 µA". Not
      for lists on standard input, which keep their plain columns for scripts.
        zelcalc-cli --divider 5 3.3 --series E24 --readable
  -h, --help
      This text, wherever it stands among the options.
        zelcalc-cli -h
  -V, --version
      The program's name and version.
        zelcalc-cli -V

Every figure printed is rounded to the nearer of its two neighbours, and a
value exactly halfway to the even one, as printf rounds: a deviation of exactly
0.78125 % is +0.7812%, a current of exactly 1.953125 A is 1.95312.

Options may follow the file names; "--" ends the options. A long option may
be shortened as long as it stays unambiguous ("--nea" is --nearest).

A message quotes at most the first 64 bytes of what was given, and counts the
rest.

Exit status: 0 success; 1 not exactly two known entries (with --batch,
--nearest - and --decode -: any line that failed; with --within: no pair
within; with --bom: a value missing; with --labels: an SVG short of
labels); 2 a usage error (a TEXT that is not read, a VALUE that is not a
resistance, a MARKING that is no marking, parts that cannot be searched), a
file that cannot be opened or read (one line, with its line or row), a
search that needs more memory than it may have, or an input/output error.
)help"sv;
}

// Has the same shape as runEval and runGain, a Request in and an exit status out. The parameter is
// unnamed because no other option changes the text, which fits the rule that --help works wherever
// it stands among the options.
int runHelp(const Request&) {
    // The result of printText is handed on unchanged, so the outcome of the writing decides the
    // exit status and not merely the fact that help was asked for.
    return printText(helpText());
}

} // namespace zel::cli
