#include "shell/help_pages.h"

#include <string>
#include <vector>
#include "console/drawing.h"
#include "shell/main_menu.h"

namespace {

struct HelpText {
    int row;
    int column;
    std::string_view text;
};

const std::vector<std::vector<HelpText>> pages = {
    {{9, 30, "FUNCTION KEY USAGE"},
     {11, 13, "Note that to the left of the selections in the main manu"},
     {12, 13, "you will find a letter.This letter indicates what type"},
     {13, 13, "of activity takes place:"},
     {15, 13, "*D* = Data file"},
     {16, 13, "*M* = Menu file"},
     {17, 13, "*P* = Program subroutine"},
     {18, 13, "*S* = System command"}},
    {{10, 13, "*M* 0=Atoms"},
     {12, 16, "This selection is a menu function that allows you to"},
     {13, 13, "display measured characteristics and values of elements."}},
    {{10, 13, "*D* 1=Constants"},
     {12, 16, "This selection is a data file which contains"},
     {13, 13, "comparative values of various units of measurement.Note"},
     {14, 13, "that all data files may be read directly from DOS 2.x"},
     {15, 13, "using the TYPE command."}},
    {{10, 13, "*D* 2=Elements"},
     {12, 16, "This selection is a data file which contains a table"},
     {13, 13, "of the elements;describes various groups and provides a"},
     {14, 13, "cross reference between the element name and its symbol."}},
    {{10, 13, "*D* 3=Glossary"},
     {12, 16, "This selection is a data file which contains an"},
     {13, 13, "alphabetical definition listing of more common chemistry"},
     {14, 13, "terms."}},
    {{10, 13, "*D* 4=Minerals"},
     {12, 16, "This selection is a data file which contains an"},
     {13, 13, "alphabetical listing of common chemical structures which"},
     {14, 13, "compose minerals."}},
    {{10, 13, "*D* 5=Reagents"},
     {12, 16, "This selection is a data file which contains an"},
     {13, 13, "alphabetical listing of the reagents,supplies needed"},
     {14, 13, "and steps to be taken to produce that reagent."}},
    {{10, 13, "*D* 6=Special reagents"},
     {12, 16, "This selection is a data file supplement and gives"},
     {13, 13, "additional information about reagents and preparation."}},
    {{10, 13, "*P* 7=Primes"},
     {12, 16, "This selection will provide a means of searching"},
     {13, 13, "for prime numbers."}},
    {{10, 13, "*M* 8=Read file"},
     {12, 16, "This selection will allow you to display files from"},
     {13, 13, "any drive and allow access to view any selected file."},
     {14, 13, "Also this subroutine reads file contents as they are"},
     {15, 13, "stored and the resulting display may not be readable."}},
    {{10, 13, "*S* S=SHELL TO DOS"},
     {11, 13, "*S* X=EXIT THIS PROGRAM"},
     {13, 16, "This selection will close all open files and load"},
     {14, 13, "Command.Com thus returning you to DOS control level."},
     {16, 13, "S = shells to DOS temporarily and keeps program loaded."},
     {17, 13, "X = EXITS THE PROGRAM COMPLETELY."}},
    {{10, 13, "*P* A=Mathematics mode"},
     {11, 13, "*"},
     {12, 16, "This selection will access the mathematics menu to"},
     {13, 13, "allow certain calculations to be made.To return to the"},
     {14, 13, "main menu from this selection simply press the <ESC>"},
     {15, 13, "key."}},
    {{11, 13, "*"},
     {12, 16, "Although it is not indicated,you can switch to/from"},
     {13, 16, "color/monochrome monitors by entering one of the"},
     {14, 16, "following characters when in the main menu:"},
     {16, 28, "C=Color monitor"},
     {17, 28, "M=Monochrome monitor"},
     {19, 14, "Results using Non-IBM Display adapters not predictable."}},
};

void draw_frame_and_banner(Console& console) {
    console.set_colors(7, 0);
    console.clear_screen();
    console.set_colors(4, 0);
    text_at(console, 1, 1, frame_top());
    for (int row = 2; row <= 20; ++row) {
        text_at(console, row, 1, side_bar);
        text_at(console, row, 79, side_bar);
    }
    text_at(console, 21, 1, frame_bottom());
    text_at(console, 22, 1, frame_top());
    text_at(console, 23, 1, side_bar);
    text_at(console, 23, 79, side_bar);
    text_at(console, 24, 1, frame_bottom());
    text_at(console, 23, 13, "Press any key to continue or <ESC> to return to reference");

    console.set_colors(2, 0);
    const std::string asterisks(56, '*');
    text_at(console, 2, 13, asterisks);
    text_at(console, 3, 13, "***********{ KELVARIN SCIENTIFIC ALMANAC }**************");
    text_at(console, 4, 13, asterisks);
    text_at(console, 5, 13, "********************{ HELP MENU }***********************");
    text_at(console, 6, 13, asterisks);
    text_at(console, 7, 13, "******************{ VERSION  1.00 }*********************");
    text_at(console, 8, 13, asterisks);
}

// Rows 9 to 20 between the side bars hold only the page's texts.
void clear_page(Console& console) {
    const std::string blanks(77, ' ');
    for (int row = 9; row <= 20; ++row) text_at(console, row, 2, blanks);
}

}  // namespace

Place run_help_pages(Program& program) {
    Console& console = program.console;
    draw_frame_and_banner(console);
    console.set_colors(14, 0);
    const std::size_t last = pages.size();
    for (std::size_t page = 1; page <= last; ++page) {
        clear_page(console);
        for (const HelpText& text : pages[page - 1]) text_at(console, text.row, text.column, text.text);
        if (page == last)
            text_at(console, 23, 13, "Press any key to return to Kelvarin Scientific ALmanac....   ");
        if (page == 1 || page == last) console.tone(1200, 0.2);
        console.tone(250, 0.2);
        std::string key = console.wait_key();
        if (key == "\x1b" && page != last) break;
    }
    return place(program, run_main_menu);
}
