#pragma once
// The values items.json authors for the pick-ups that read them themselves: one record
// per kind with the one default of each value. The item carries its record; the loader
// fills the same record, and the template builder copies it onto the template.

struct GoldValues {
    float goldAmout = 5;  // a piece's gold before the gold multiplier
};

struct HeartValues {
    float amountHP = 0.3f;      // fraction of max HP
    float spawnChange = 0.25f;  // the spawner's chance step
    float delayCheckSpawn = 10;
};

struct ChestValues {
    float delayCheckSpawn = 30;
    float lifeTime = 50;
    float dropTime = 1.5f;
};
