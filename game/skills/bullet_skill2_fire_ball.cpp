/*
 * Turns a pivot in physics steps so that the ball under it circles, while an endless 0.05 s beat
 * burns what it touches. SetBulletPositionRotate only places the ball and sets its speed, and can
 * do so again in mid-flight, since the beat starts in OnEnable.
 */
#include "game/skills/bullet_skill2_fire_ball.h"

#include <cmath>

#include "game/skills/bullet_skill_beat.h"
#include "game/enemies/enemy_unit.h"
#include "game/skills/skill_targets.h"

using engine::Vector3;

BulletSkill2FireBall* BulletSkill2FireBall::SetBulletPositionRotate(engine::Transform* hostModel, float radius,
                                                                    float skillSpeed, float angle) {
    host = hostModel;
    bulletSpeed = skillSpeed * 0.25f;
    aoeRange = radius;
    const Vector3 centre = hostModel ? hostModel->position() : Vector3(0.0f);
    if (rotateBulletRoot) {
        rotateBulletRoot->SetPosition(centre);
        // The pivot is reset before the ball is placed: turned afterwards, it would carry the ball
        // off its angle.
        rotateBulletRoot->SetRotation(engine::math::Identity());
    }
    const float a = angle * engine::math::Deg2Rad;
    // Angle 90 with radius 3 puts the ball 3 units along +x.
    if (physUnit) physUnit->SetPos3D(centre + Vector3(radius * std::sin(a), 0.0f, radius * std::cos(a)));
    return this;
}

void BulletSkill2FireBall::OnEnable() { StartCoroutine(ContactTask()); }

void BulletSkill2FireBall::FixedUpdate() {
    if (!rotateBulletRoot) return;
    if (host) rotateBulletRoot->SetPosition(host->position());
    rotateBulletRoot->SetRotation(engine::math::Euler(Vector3(0.0f, bulletSpeed, 0.0f)) * rotateBulletRoot->rotation());
    if (physUnit) physUnit->Validate2DPos();
}

engine::Routine BulletSkill2FireBall::ContactTask() {
    BulletBeat beat(kContactInterval);
    while (true) {
        co_await beat.Next();
        if (!physUnit) continue;
        skill_targets::EnemiesInCircle(physUnit->pos2D(), kContactRadius, targetLayerMask, true, scratch_, found_);
        for (EnemyUnit* e : found_) e->TakeDamage(dmg);
    }
}
