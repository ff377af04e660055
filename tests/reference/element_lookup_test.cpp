// Key 0 of the main menu: the symbol menu, the search over the current directory and drives A
// and B, the scrolling display and the end prompt.
#include "reference/element_lookup.h"
#include <fstream>
#include <tuple>
#include <utility>
#include "reference/reference_test.h"
#include "shell/main_menu.h"

namespace {

const std::string end_prompt = "Press <ESC> to make another selection or any key to return to menu";

class ElementLookup : public ReferenceTest {
protected:
    // Key 0 of the main menu, then `keys`.
    void lookup(const std::string& keys) { run(run_main_menu, "0" + keys); }
    // A drive that holds a disk: a host folder of its own.
    std::filesystem::path drive(char letter) {
        std::filesystem::path root = folder / (std::string("drive-") + letter);
        std::filesystem::create_directories(root);
        settings.drives[letter] = root.string();
        return root;
    }
    void expect_file_shown(const std::string& first_line) const {
        expect_text(1, 1, first_line, 14);
        EXPECT_EQ(row(25), end_prompt + std::string(14, ' '));
        expect_text(25, 1, end_prompt, 0, 7);
    }
};

TEST_F(ElementLookup, SymbolMenu) {
    run(run_element_lookup, "");
    EXPECT_EQ(row(1), "****************************{ SECONDARY MENU }**********************************");
    expect_text(1, 1, "****************************{ SECONDARY MENU }****", 12);
    // Every entry in its column, misspellings and odd symbols as they stand.
    const char* const menu_rows[] = {
        "!H=Hydrogen     !V=Vanadium     Ru=Ruthenium    Tb=Terbium     Rn=Radon",
        "He=Helium       Cr=Chromium     Rh=Rhodium      Dy=Dysprosium  Fr=Franconium",
        "Li=Lithium      Mn=Maganese     Pd=Palladium    Ho=Holmium     Ra=Radium",
        "Be=Beryllium    Fe-Iron         Ag=Silver       Er=Erbium      Ac=Actinium",
        "!B=Boron        Co=Cobalt       Cd=-Cadmium     Tm=Thullium    Th=Thorium",
        "!C=Carbon       Ni=Nickel       In=Indium       Yb=Yerbium     Pa=Palladium",
        "!N=Nitrogen     Cu=Copper       Sn=Tin          Lu=Luthenium   !U=uranium",
        "!O=Oxygen       Zn=Zinc         Sb=Antimony     Hf=Hafnium     Np=Neptunium",
        "!F=Flourine     Ga=Gallium      Te=Tellerium    Ta=Tantalum    Pu=Plutonium",
        "Ne=Neon         Ge=Germanium    !I=Iodine       !W=Tungsten    Am=americium",
        "Na=Sodium       As=Arsenic      Xe=Xenon        Re=Rhenium     Cm=Curium",
        "Mg=Magnesium    Se=Selenium     Cs=Cesium       Os=Osmium      Bk=Berkelium",
        "Al=Aluminum     Br=Bromine      Ba=Barium       Ir=Iridium     Cf=Californium",
        "!P=Potassium    Rb=Rubidium     Ce=Cerium       Au=Gold        Fm=Fermium",
        "Si=Silicon      Kr=Krypton      La=Lanthanum    Pt=Platinum    Es=Einsteinium",
        "!S=Sulphur      Sr=Strontium    Pr=Praesodymium Hg=Mercury     Md=Mendelevium",
        "Cr=Chromium     !Y=Ytterium     Nd=Neodymium    Th=Thallium    No=Nobelium",
        "Ar=Argon        Zr=Zirconium    Pm=Promethium   Pb=Lead        Lr=Lawrencium",
        "!K=Potassium    Nb=Niobium      Sm=Samarium     Bi=Bismuth     Uq=Unnilquadium",
        "Ca=Calcium      Mo=Molybdenum   Eu=Europium     Po=Polonium    Up=Unnilpentium",
        "Sc=Scandium     Tc=Technetium   Gd=Gadolinium   At=Astatine    Uh=Unnilhexium",
    };
    for (int r = 2; r <= 22; ++r) EXPECT_EQ(trimmed_row(r), menu_rows[r - 2]) << "row " << r;
    expect_text(22, 1, "Sc=Scandium     Tc=Technetium   Gd=Gadolinium   At=Astatine    Uh=Unnilhexium", 14);
    EXPECT_EQ(trimmed_row(23),
              "Ti=Titanium                   Type elementary symbol or <ESC>:\xB2\xB2");
    expect_text(23, 31, "Type elementary symbol or <ESC>:\xB2\xB2", 14);
    EXPECT_EQ(trimmed_row(24), "");
    EXPECT_EQ(trimmed_row(25), "");
    EXPECT_EQ(console.screen().cursor_row, 23);
    EXPECT_EQ(console.screen().cursor_column, 63);
}

TEST_F(ElementLookup, TheTwoKeysReplaceTheShadedCells) {
    lookup("F");
    EXPECT_EQ(trimmed_row(23).substr(30), "Type elementary symbol or <ESC>:F\xB2");
    expect_text(23, 63, "F", 14);
}

TEST_F(ElementLookup, SymbolFoundInTheCurrentDirectoryWhateverItsCase) {
    write_file("Fe.DTA", "Iron, atomic number 26\r\nrelative atomic mass 55.845\r\n");
    for (const char* keys : {"Fe", "fe", "FE"}) {
        SCOPED_TRACE(keys);
        lookup(keys);
        expect_file_shown("Iron, atomic number 26");
        EXPECT_EQ(trimmed_row(2), "relative atomic mass 55.845");
        EXPECT_EQ(trimmed_row(3), "");
    }
}

TEST_F(ElementLookup, SymbolFoundOnlyOnDriveA) {
    std::filesystem::path a = drive('A');
    std::ofstream(a / "!H.DTA") << "Hydrogen from drive A\r\n";
    lookup("!H");
    expect_file_shown("Hydrogen from drive A");
    for (int r = 2; r <= 24; ++r) EXPECT_EQ(trimmed_row(r), "") << "row " << r;
}

TEST_F(ElementLookup, SymbolFoundOnlyOnDriveB) {
    drive('A');
    std::ofstream(drive('B') / "Au.DTA") << "Gold from drive B\r\n";
    lookup("Au");
    expect_file_shown("Gold from drive B");
}

TEST_F(ElementLookup, TheInstalledDataComeAfterDriveB) {
    struct Case {
        const char* trace;
        bool here, on_a, on_b, installed;
        const char* shown;
    };
    const Case cases[] = {
        {"all four", true, true, true, true, "Iron here"},
        {"A, B and the installed data", false, true, true, true, "Iron from A"},
        {"B and the installed data", false, false, true, true, "Iron from B"},
        {"only the installed data", false, false, false, true, "Iron installed"},
    };
    const std::filesystem::path a = drive('A'), b = drive('B'), installed = settings.data_folder;
    std::filesystem::create_directories(installed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        const std::tuple<std::filesystem::path, bool, std::string> files[] = {
            {folder / "Fe.DTA", c.here, "Iron here"},
            {a / "Fe.DTA", c.on_a, "Iron from A"},
            {b / "Fe.DTA", c.on_b, "Iron from B"},
            {installed / "Fe.DTA", c.installed, "Iron installed"}};
        for (const auto& [path, present, text] : files) {
            std::filesystem::remove(path);
            if (present) std::ofstream(path, std::ios::binary) << text << "\r\n";
        }
        lookup("Fe");
        expect_file_shown(c.shown);
    }
}

TEST_F(ElementLookup, WithTheInstalledDataLackingTheFileTheCodeIsDriveBs) {
    std::filesystem::create_directories(settings.data_folder);
    lookup("zz");
    EXPECT_EQ(trimmed_row(22), "DISK NOT READY");
}

TEST_F(ElementLookup, SymbolFoundNowhereShowsTheCodeOfDriveB) {
    // Drive B with a disk that lacks the file answers 53; without a disk, 71.
    drive('B');
    lookup("zz");
    EXPECT_EQ(trimmed_row(22), "DATA FILES NOT PRESENT");
    expect_text(22, 1, "DATA FILES NOT PRESENT", 12);
    EXPECT_EQ(trimmed_row(23), "Press any key to CONTINUE . . .");
}

TEST_F(ElementLookup, SymbolFoundNowhereWithNoDiskInDriveB) {
    lookup("zz");
    EXPECT_EQ(trimmed_row(22), "DISK NOT READY");
    lookup("zzx");
    EXPECT_TRUE(at_main_menu());
}

TEST_F(ElementLookup, AReadFailureWhileShowingMovesTheSearchOn) {
    // The handler of each location stays installed while its file is shown.
    struct Case {
        const char* trace;
        std::string here, on_a, on_b;  // empty: no such file there
        std::string first_row, row_22;
    };
    const std::string unreadable = "(unreadable)";
    const Case cases[] = {
        {"current directory, then A", unreadable, "Iron from A\r\n", "Iron from B\r\n", "Iron from A", ""},
        {"A, then B", unreadable, unreadable, "Iron from B\r\n", "Iron from B", ""},
        {"B, then the general error screen", "", "", unreadable, "", "DEVICE I/O ERROR"},
    };
    const std::filesystem::path a = drive('A'), b = drive('B');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        const std::pair<std::filesystem::path, std::string> files[] = {
            {folder / "Fe.DTA", c.here}, {a / "Fe.DTA", c.on_a}, {b / "Fe.DTA", c.on_b}};
        for (const auto& [path, text] : files) {
            std::filesystem::remove(path);
            if (text == unreadable)
                make_unreadable(path);
            else if (!text.empty())
                std::ofstream(path, std::ios::binary) << text;
        }
        lookup("Fe");
        EXPECT_EQ(trimmed_row(1), c.first_row);
        EXPECT_EQ(trimmed_row(22), c.row_22);
        if (c.row_22.empty()) expect_file_shown(c.first_row);
    }
}

TEST_F(ElementLookup, OneLetterSymbolsNeedTheExclamationMark) {
    write_file("!H.DTA", "Hydrogen\r\n");
    lookup("H{ENTER}");
    EXPECT_EQ(trimmed_row(1), "");
    EXPECT_EQ(trimmed_row(23), "Press any key to CONTINUE . . .");
    lookup("!H");
    expect_file_shown("Hydrogen");
}

TEST_F(ElementLookup, EscAtEitherKeyReturnsToTheMainMenu) {
    for (const char* keys : {"{ESC}", "F{ESC}"}) {
        SCOPED_TRACE(keys);
        lookup(keys);
        EXPECT_TRUE(at_main_menu());
    }
}

TEST_F(ElementLookup, LongFileScrollsWithoutPause) {
    write_file("Cu.DTA", numbered_lines(40));
    lookup("Cu");
    // 40 lines through rows 1 to 24 leave lines 18 to 40 on rows 1 to 23.
    for (int r = 1; r <= 23; ++r) expect_text(r, 1, "line " + std::to_string(r + 17), 14);
    EXPECT_EQ(trimmed_row(24), "");
    EXPECT_EQ(trimmed_row(25), end_prompt);
}

TEST_F(ElementLookup, EscWhileScrollingGoesToTheMainMenu) {
    write_file("Cu.DTA", numbered_lines(40));
    lookup("Cu{AHEAD}x{AHEAD}{ESC}");
    EXPECT_TRUE(at_main_menu());
    EXPECT_EQ(terminal.keys_left(), 0u);
    // Waits: the menu, the two keys of the symbol, the menu again; none at an end prompt.
    EXPECT_EQ(terminal.screens_at_waits.size(), 4u);
}

TEST_F(ElementLookup, EscIsAnsweredWithinALongLine) {
    write_file("Cu.DTA", line_behind_zeros("never shown"));
    lookup("Cu{AHEAD-AT 3}{ESC}");
    EXPECT_TRUE(at_main_menu());
    EXPECT_FALSE(shown_at_a_wait("never shown"));
}

TEST_F(ElementLookup, EndPromptEscForAnotherSymbolAnyOtherKeyForTheMainMenu) {
    write_file("Fe.DTA", "Iron\r\n");
    lookup("Fe{ESC}");
    EXPECT_EQ(trimmed_row(1).substr(28, 18), "{ SECONDARY MENU }");
    EXPECT_EQ(console.screen().cursor_column, 63);
    lookup("Fe{ENTER}");
    EXPECT_TRUE(at_main_menu());
}

TEST_F(ElementLookup, EmptyElementFileShowsTheEndPromptAtOnce) {
    write_file("Ne.DTA", "");
    lookup("Ne");
    for (int r = 1; r <= 24; ++r) EXPECT_EQ(trimmed_row(r), "") << "row " << r;
    EXPECT_EQ(trimmed_row(25), end_prompt);
}

}  // namespace
