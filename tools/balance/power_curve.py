#!/usr/bin/env python3
"""What each campaign level asks against what the player is expected to carry by then.

For every level 1-1 .. 6-8: the enemy HP to kill (season's HP factor included), carriers, nests and
eggs, the gold its kills drop, the expected loadout's damage per second and so the expected clock.
Run from the repository root: tools/balance/power_curve.py [--res res] [--markdown]
"""
import argparse
import xml.etree.ElementTree as ET
from pathlib import Path

# What the player is expected to fire in each season: the gun bought or assembled by then.
SEASON_GUN = {1: 20, 2: 21, 3: 22, 4: 85, 5: 61, 6: 70}
# Share of the gun's sustained damage that lands: walking, aiming, gathering gold, misses.
HIT_SHARE = 0.4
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
            enemy_hp = float(enemy["hp"]) * (factor if eid not in NESTS else factor)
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
        yield {
            "level": f"{season}-{level}", "enemies": int(count), "hp": int(hp), "boss_hp": int(boss_hp),
            "carriers": carriers, "nests": nests, "eggs": eggs, "gun": gun["name"], "dps": int(dps),
            "clock": int(clock), "star3": int(row["star3Time"]), "gold": int(gold),
        }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--res", default="res")
    parser.add_argument("--markdown", action="store_true")
    args = parser.parse_args()
    columns = ["level", "enemies", "hp", "boss_hp", "carriers", "nests", "eggs", "gun", "dps", "clock", "star3", "gold"]
    rows = list(level_rows(args.res))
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
