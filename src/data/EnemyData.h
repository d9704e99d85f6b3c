/*
 * Holds an enemy's stats as plain values and declares the loader that fills a caller's map with
 * them.
 */
#pragma once

#include <map>
#include <string>

#include "data/KeyedTableLoader.h"

// One row of "data/Enemys.xml".
struct EnemyData {
    // The map key. A row without this attribute keeps the 0 and is stored under key 0.
    int id = 0;
    std::string batchNodeName;
    int zOrder = 0;
    std::string deathBatchNodeName;
    float hp = 0;
    float damage = 0;
    float speed = 0;
    float maxSpeed = 0;
    float radius = 0;
    float turnRate = 0;
    float exp = 0;
    int fallGold = 0;
    float fallRate = 0;
    float fallItem = 0;
    std::string name;
    std::string name_en;

    std::string getName() const;
};

class EnemyDataLoader : public KeyedTableLoader<EnemyData> {
public:
    // The map is held by reference, so it must outlive the loader.
    explicit EnemyDataLoader(std::map<int, EnemyData>& enemies, const std::string& path = "data/Enemys.xml");
};
