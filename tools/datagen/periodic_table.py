"""The two pages of 2.DTA computed from the facts of the elements: the periodic
table itself, and the groups compared by their main properties.

The table puts lutetium and lawrencium in group 3 as IUPAC recommended in 2021, so
the f block below it holds lanthanum to ytterbium and actinium to nobelium.
"""

from decimal import Decimal

from .common import MAX_COLUMNS, PAGE_LINES

CELL = 4                # an atomic number of three digits and a blank
MARK = {6: "*", 7: "**"}
# IUPAC's collective names; the other groups are named after their first element.
GROUP_NAMES = {1: "alkali metals", 2: "alkaline earth metals", 15: "pnictogens",
               16: "chalcogens", 17: "halogens", 18: "noble gases"}
LAST_COMPARED = 100     # beyond fermium nearly every figure is a prediction


def heading(text: str) -> str:
    left = f"══ {text} "
    return left + "═" * (MAX_COLUMNS - len(left))


def grid_rows(label: str, cells: dict[int, object], gap: str) -> list[str]:
    """Two lines for one row of the table: the atomic numbers over the symbols.
    cells maps a column (1 to 18) to an element; gap marks the f block's place
    between groups 2 and 3."""
    numbers, symbols = f"{label:>2} ", "   "
    for column in range(1, 19):
        if column == 3:
            numbers, symbols = numbers + f"{gap:<3}", symbols + "   "
        e = cells.get(column)
        numbers += f"{e.z:<{CELL}}" if e else " " * CELL
        symbols += f"{e.symbol:<{CELL}}" if e else " " * CELL
    return [numbers.rstrip(), symbols.rstrip()]


def grid_page(elements) -> list[str]:
    periods: dict[int, dict[int, object]] = {}
    f_block: dict[int, list] = {6: [], 7: []}
    for e in elements.values():
        if e.group:
            periods.setdefault(int(e["period"]), {})[e.group] = e
        else:
            f_block[int(e["period"])].append(e)
    header = "   " + "".join(f"{g:<{CELL}}" for g in (1, 2)) + "   " + \
        "".join(f"{g:<{CELL}}" for g in range(3, 19))
    lines = [heading("THE CHEMICAL ELEMENTS ══ the periodic table"), header.rstrip()]
    for period in sorted(periods):
        lines += grid_rows(str(period), periods[period], MARK.get(period, ""))
    lines.append("")
    for period, row in f_block.items():
        # The f block stands under groups 3 to 16, fourteen elements a row.
        lines += grid_rows(MARK[period], dict(zip(range(3, 17), row)), "")
    first, last = f_block[6], f_block[7]
    lines.append(f"Groups across, periods down; atomic number over symbol; "
                 f"* {first[0].symbol} to {first[-1].symbol}, ** {last[0].symbol} to "
                 f"{last[-1].symbol}")
    if len(lines) != PAGE_LINES:
        raise ValueError(f"the periodic table takes {len(lines)} lines, not one page")
    return lines


def span(values: list, places: int | None = None) -> str:
    """Lowest to highest, to the given decimal places or, for Decimal values,
    each end with the digits its source prints."""
    if not values:
        return "-"
    low, high = (f"{v:.{places}f}" if places is not None else str(v)
                 for v in (min(values), max(values)))
    return low if low == high else f"{low}-{high}"


def common_states(members) -> str:
    """The oxidation states that half the group or more have as a main one."""
    states = [int(s) for e in members for s in e["ox_main"].split()]
    common = sorted({s for s in states if 2 * states.count(s) >= len(members)})
    return " ".join(f"+{s}" if s > 0 else str(s) for s in common) or "-"


def groups_page(elements) -> list[str]:
    columns = "{:>2} {:<22}{:<12}{:<11}{:<11}{:<11}{}"
    lines = [heading("THE GROUPS COMPARED"),
             columns.format("Gr", "Name", "Ox. states", "EN Pauling", "IE1 kJ/mol",
                            "r cov. pm", "Melts, K")]
    for group in range(1, 19):
        members = [e for e in elements.values()
                   if e.group == group and e.z <= LAST_COMPARED and e.symbol != "H"]
        lines.append(columns.format(
            group, GROUP_NAMES.get(group, f"{members[0].name} group"), common_states(members),
            span([Decimal(e["en_pauling"]) for e in members if e["en_pauling"]]),
            span([e.first_ionisation_kj for e in members if e.first_ionisation_kj], 0),
            span([float(e["radius_covalent"]) for e in members if e["radius_covalent"]], 0),
            span([e.melting_point for e in members if e.melting_point], 0)).rstrip())
    lines += ["Lowest to highest to fermium, hydrogen apart, measured only (CRC 97th ed., NIST",
              "ASD; radii Cordero 2008). Ox. states: main ones of half the group."]
    if len(lines) != PAGE_LINES:
        raise ValueError(f"the groups compared take {len(lines)} lines, not one page")
    return lines
