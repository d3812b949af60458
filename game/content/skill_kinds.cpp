#include "game/content/skill_kinds.h"

const SkillKinds& AllSkillKinds() {
    static const SkillKinds kinds = [] {
        SkillKinds k;
        AddSkillKindsA(k);
        AddSkillKindsB(k);
        return k;
    }();
    return kinds;
}
