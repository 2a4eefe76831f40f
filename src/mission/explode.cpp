/*
 * Pushes the object's body along its forward direction, scaled by `force`, on each enable; without
 * a Rigidbody nothing happens.
 */
#include "mission/explode.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"

namespace sr {

void explode::Reflect(TypeBuilder<explode>& t) { t.field("force", &explode::force); }

void explode::OnEnable() {
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->AddForce(transform().forward() * force);
}

}  // namespace sr
