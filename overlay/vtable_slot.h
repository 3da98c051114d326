// Writing one entry of an interface table, which lives in read-only memory.
#pragma once

// Replaces the pointer at `slot` with `value`: the page is made writable for
// the write and its old protection restored after. Returns the previous
// value, or 0 (null slot or value, memory that is not mapped, a failed
// protection change).
void* WriteVtableSlot(void** slot, void* value);
