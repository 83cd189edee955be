#pragma once
// A text box lays out its text by the program's one direction rule, as
// labels, cells and report texts do (pf::ui::textDirection):
// - its line takes the direction the rule gives its text, the box's own
//   direction standing for texts without letters: "5-" and "-5" both read
//   with the minus in front, a Persian name right to left, ":نام" left to
//   right;
// - its alignment is read in the box's own direction, whatever its text;
// - its runs reach the line as pf::ui::laidOutText hands them: a path reads
//   name by name from the left, a Latin run whole.
// What the box holds and gives back stays the text itself. Where the line
// laid out differs from the text, the box paints the laid-out line, and a
// click on it finds its place in the text.
class QLineEdit;

namespace pf::ui {

// Makes the box follow the rule, its direction as it is now standing for
// its own. The text style (pf::ui::installTextStyle) does it for every line
// edit as it is polished; a second call changes nothing.
void followTextRule(QLineEdit *box);

} // namespace pf::ui
