/*
 * Enables the Animator on its own object when a collider whose object is tagged "Player" enters;
 * without an Animator nothing happens.
 */
#include "mission/OpenDoor.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"

namespace sr {

void OpenDoor::Reflect(TypeBuilder<OpenDoor>&) {}

void OpenDoor::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (Animator* animator = GetComponent<Animator>()) animator->SetEnabled(true);
}

}  // namespace sr
