"""Agreements between the facts tables that the build refuses to break.

Each was once broken by a faulty source copy or an unlabelled unit: ruthenium's
isotopes filed under molybdenum's atomic number, an indium abundance that left
the composition short of 100 %, heat capacities of X2 molecules among those of
atoms. A check names the element and what disagrees.
"""

from decimal import Decimal

# CIAAW's 2024 gadolinium value, 157.249(2), rests on measurements newer than the
# ICE 2013 composition, which gives the 2021 value it belongs to.
COMPOSITION_WEIGHT = {"Gd": "157.25(3)"}
# A per-gram figure of three digits times the atomic weight may miss the per-mole
# one by a few tenths of a percent; a per-molecule figure misses it by half or more.
PER_ATOM_TOLERANCE = 0.02


def weight_range(notation: str) -> tuple[Decimal, Decimal]:
    """The lowest and highest value a standard atomic weight allows:
    "[1.00784, 1.00811]" or "114.818(1)"."""
    if notation.startswith("["):
        low, high = notation.strip("[]").split(",")
        return Decimal(low), Decimal(high)
    value, _, digits = notation.rstrip(")").partition("(")
    u = Decimal(digits or 0).scaleb(Decimal(value).as_tuple().exponent)
    return Decimal(value) - u, Decimal(value) + u


def check_composition(weight, isotopes: list[dict[str, str]]) -> None:
    """The natural abundances (atom %) sum to 100 % within their uncertainties,
    and the isotope masses weighted by them give the standard atomic weight."""
    natural = [i for i in isotopes if i["abundance"]]
    name = f"{weight.symbol} ({weight.name})"
    if weight.mass_number:
        if natural:
            raise ValueError(f"{name}: isotopes in nature but no standard atomic weight")
        return
    if not natural:
        raise ValueError(f"{name}: a standard atomic weight but no isotopes in nature")
    x = [Decimal(i["abundance"]) / 100 for i in natural]
    u = [Decimal(i["abundance_u"] or 0) / 100 for i in natural]
    total = sum(x)
    if abs(total - 1) > sum(u):
        raise ValueError(f"{name}: natural abundances sum to {total * 100} %, "
                         f"not 100 % within their uncertainties (±{sum(u) * 100} %)")
    masses = [Decimal(i["mass"]) for i in natural]
    mean = sum(xi * m for xi, m in zip(x, masses))
    spread = sum(ui * abs(m - mean) for ui, m in zip(u, masses))
    notation = COMPOSITION_WEIGHT.get(weight.symbol, weight.standard)
    low, high = weight_range(notation)
    if mean + spread < low or mean - spread > high:
        raise ValueError(f"{name}: isotope masses weighted by abundance give "
                         f"{mean:.5f} ± {spread:.5f}, not the standard atomic weight "
                         f"{notation}")


def check_per_atom(element, weight) -> None:
    """The molar heat capacity is per mole of atoms: the specific one times the
    atomic weight."""
    if not (element["cp_specific"] and element["cp_molar"]):
        return
    per_atom = float(element["cp_specific"]) * weight.value
    if abs(float(element["cp_molar"]) / per_atom - 1) > PER_ATOM_TOLERANCE:
        raise ValueError(f"{weight.symbol} ({weight.name}): molar heat capacity "
                         f"{element['cp_molar']} J/(mol·K) is not per mole of atoms: "
                         f"{element['cp_specific']} J/(g·K) times {weight.value} g/mol "
                         f"is {per_atom:.4g}")
