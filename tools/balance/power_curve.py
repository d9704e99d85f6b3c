#!/usr/bin/env python3
"""What each campaign level asks against what the player is expected to carry by then.

For every level 1-1 .. 6-8: the enemy HP to kill (season's HP factor included), carriers, nests and
eggs, the gold its kills drop, the expected loadout's damage per second and so the expected clock.
Run from the repository root: tools/balance/power_curve.py [--res res] [--markdown] [--measured CSV...]
(with --measured alone, the simulator's mean clock is shown next to the expected one).

--fit scales every level's wave counts (bosses left alone) so the expected clock meets the target
curve, and rewrites res/data/N_M.xml in place; only the num attributes change. With --measured
CSV... (simulate-campaign's campaign.csv files) the clocks the simulator measured take the place of
the expected ones. --star3 with --measured sets each level's star3Time in Levels.xml to the
measured mean plus 2 %: with seeds 1 to 4 the autopilot then makes the time on 36 to 40 of the 48.
"""
import argparse
import csv
import re
from collections import defaultdict
import xml.etree.ElementTree as ET
from pathlib import Path

# What the player fires first in each season: the simulator's (seed 1) best gun by then.
SEASON_GUN = {1: 20, 2: 40, 3: 22, 4: 44, 5: 61, 6: 70}
# Share of the gun's sustained damage that lands for the autopilot: walking, aiming, gathering gold,
# misses. Measured: season 1 with the MP5 lands about 28 of its 126 a second.
HIT_SHARE = 0.22
# The target curve: seconds of battle for level 1 of a season, more for each later level.
TARGET_FIRST, TARGET_STEP = 150, 6
# star3Time over the mean clock the simulator measured.
STAR3_SHARE = 1.02
PELLETS = {3: 9}  # shotguns fire nine pellets a shot
CARRIER_BROOD = {9: 1, 10: 3, 11: 4}  # carrier id -> the enemy it keeps making
CARRIER_INTERVAL = 3.0  # one companion every 3 s while the carrier lives
NESTS = {20, 25, 30}
EGGS = {35, 40}
BOSSES = {45, 46, 50, 51, 55, 56, 60, 61, 65, 66, 70, 71}


def season_hp_factor(season):
    return 1.0 if season == 1 else 0.5 + 0.5 * season


def attrs(path, tag):
    return [dict(node.attrib) for node in ET.parse(path).getroot().iter(tag)]


def sustained_dps(gun):
    rate, clip, reload = float(gun["rateOfFire"]), int(gun["Clip"]), float(gun["reloadTime"])
    firing = clip / rate
    per_shot = float(gun["damagePhysics"]) * PELLETS.get(int(gun["type"]), 1)
    per_shot *= (1 + float(gun["crit"])) * (1 + float(gun["pierce"]))
    return per_shot * rate * firing / (firing + reload)


def target_clock(level):
    return TARGET_FIRST + TARGET_STEP * (level - 1)


def level_rows(res):
    data = Path(res) / "data"
    enemies = {int(e["id"]): e for e in attrs(data / "Enemys.xml", "Enemy")}
    guns = {int(g["id"]): g for g in attrs(data / "Guns.xml", "Gun")}
    levels = {int(l["level"]): l for l in attrs(data / "Levels.xml", "Level")}
    for key in range(1, 49):
        season, level = (key - 1) // 8 + 1, (key - 1) % 8 + 1
        factor = season_hp_factor(season)
        gun = guns[SEASON_GUN[season]]
        dps = sustained_dps(gun) * HIT_SHARE
        hp = gold = count = delays = 0.0
        carriers = nests = eggs = 0
        boss_hp = 0.0
        for wave in attrs(data / f"{season}_{level}.xml", "Wave"):
            eid, num = int(wave["garrow"]), int(wave["num"])
            enemy = enemies[eid]
            delays += float(wave["cd"])
            enemy_hp = float(enemy["hp"]) * factor
            if eid in NESTS:
                nests += num
            elif eid in EGGS:
                eggs += num
            if eid in BOSSES:
                boss_hp += enemy_hp * num
            hp += enemy_hp * num
            count += num
            gold += float(enemy["fallGold"]) * float(enemy["fallRate"]) * num
            if eid in CARRIER_BROOD:
                carriers += num
                brood = enemies[CARRIER_BROOD[eid]]
                # The carrier lives about as long as the gun needs for it.
                made = num * (enemy_hp / dps) / CARRIER_INTERVAL
                hp += made * float(brood["hp"]) * factor
                gold += made * float(brood["fallGold"]) * float(brood["fallRate"])
        clock = delays + hp / dps
        row = levels[key]
        fit = (target_clock(level) - delays) * dps
        yield {
            "file": data / f"{season}_{level}.xml", "delays": delays,
            "fit": max(0.25, min(1.0, (fit - boss_hp) / max(1.0, hp - boss_hp))),
            "level": f"{season}-{level}", "enemies": int(count), "hp": int(hp), "boss_hp": int(boss_hp),
            "carriers": carriers, "nests": nests, "eggs": eggs, "gun": gun["name"], "dps": int(dps),
            "clock": int(clock), "star3": int(row["star3Time"]), "gold": int(gold),
        }


def scale_counts(path, factor):
    """Every non-boss entry's num times factor (at least 1); the rest of the file stays as it is."""
    def scaled(match):
        eid, num = int(match.group(1)), int(match.group(3))
        if eid in BOSSES:
            return match.group(0)
        return f'garrow="{eid}"{match.group(2)}{max(1, round(num * factor))}"'
    text = Path(path).read_text()
    Path(path).write_text(re.sub(r'garrow="(\d+)"( num=")(\d+)"', scaled, text))


def measured_clocks(paths):
    """Mean won campaign clock by level key "S-L" over the simulator's tables."""
    clocks = defaultdict(list)
    for path in paths:
        with open(path, newline="") as table:
            for row in csv.DictReader(table):
                if row["mode"] == "1" and row["outcome"] == "won":
                    clocks[f'{row["season"]}-{row["level"]}'].append(float(row["clock_s"]))
    return {key: sum(values) / len(values) for key, values in clocks.items()}


def set_star3_times(levels_path, times):
    def replaced(match):
        key = int(match.group(1))
        name = f"{(key - 1) // 8 + 1}-{(key - 1) % 8 + 1}"
        if key > 48 or name not in times:
            return match.group(0)
        return re.sub(r'star3Time="\d+"', f'star3Time="{round(times[name] * STAR3_SHARE)}"', match.group(0))
    text = Path(levels_path).read_text()
    Path(levels_path).write_text(re.sub(r'<Level level="(\d+)"[^>]*>', replaced, text))


def fit_to_measured(res, paths):
    clocks = measured_clocks(paths)
    rows = list(level_rows(res))
    for row in rows:
        measured = clocks.get(row["level"])
        if measured is None:
            continue
        level = int(row["level"].split("-")[1])
        spent = row["delays"]
        factor = max(0.5, min(1.0, (target_clock(level) - spent) / max(1.0, measured - spent)))
        if factor < 0.95:
            scale_counts(row["file"], factor)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--res", default="res")
    parser.add_argument("--markdown", action="store_true")
    parser.add_argument("--fit", action="store_true")
    parser.add_argument("--measured", nargs="+", metavar="CSV")
    parser.add_argument("--star3", action="store_true")
    args = parser.parse_args()
    if args.star3 and args.measured:
        set_star3_times(Path(args.res) / "data" / "Levels.xml", measured_clocks(args.measured))
        return
    if args.fit and args.measured:
        fit_to_measured(args.res, args.measured)
    elif args.fit:
        for row in level_rows(args.res):
            if row["fit"] < 0.97:
                scale_counts(row["file"], row["fit"])
    columns = ["level", "enemies", "hp", "boss_hp", "carriers", "nests", "eggs", "gun", "dps", "clock", "star3", "gold"]
    rows = list(level_rows(args.res))
    if args.measured:
        clocks = measured_clocks(args.measured)
        columns.insert(columns.index("star3"), "measured")
        for row in rows:
            row["measured"] = round(clocks[row["level"]]) if row["level"] in clocks else "-"
    if args.markdown:
        print("| " + " | ".join(columns) + " |")
        print("|" + "---|" * len(columns))
        for row in rows:
            print("| " + " | ".join(str(row[c]) for c in columns) + " |")
    else:
        print(" ".join(f"{c:>9}" for c in columns))
        for row in rows:
            print(" ".join(f"{str(row[c]):>9}" for c in columns))


if __name__ == "__main__":
    main()
