// Objects and their handle blocks.
#include "engine/object/Object.h"

#include <atomic>

#include "engine/runtime/Runtime.h"
#include "engine/runtime/internal/FrameState.h"

namespace engine {

namespace {
// Incremented before use, so the first object gets id 1 and a new object never starts from 0.
int nextInstanceId = 0;
std::uint64_t nextSerial = 0;
}  // namespace

// The block starts with one reference, held by the living object itself. Its kind is only `Object`
// here because the concrete type is unknown during base construction; `StampKind` replaces it
// afterwards.
Object::Object() : block_(new ControlBlock()), instanceId_(++nextInstanceId) {
  block_->object = this;
  block_->refs = 1;
  FrameState* rt = FrameState::CurrentOrNull();
  block_->serial = rt ? rt->NextSeq() : ++nextSerial;
  block_->kind = detail::KindOf<Object>();
}

// Runs after derived destructors, so handles still resolve during those. With two handles left,
// refs drops from 3 to 2 and the last handle frees the block.
Object::~Object() {
  HC_KERNEL_ASSERT(block_->object == this);
  block_->object = nullptr;
  block_->Release();
}

void StampKind(Object* object, const ObjectKind* kind) {
  if (object) object->controlBlock()->kind = kind;
}

ControlBlock* detail::BlockOf(const Object* object) { return object ? object->controlBlock() : nullptr; }

void ThrowNullReference(const char* typeName) {
  throw NullReferenceError(std::string("handle of ") + (typeName ? typeName : "object") +
                           " is empty or its object was destroyed");
}

}  // namespace engine
