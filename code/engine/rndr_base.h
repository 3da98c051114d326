// The root of the engine's resources: a kind code and the active flag that
// every resource pool uses to tell a used slot from a free one.
#pragma once

enum {
    BASE_OBJECT_LIGHT     = 1,
    BASE_OBJECT_MATERIAL  = 2,
    BASE_OBJECT_TEXTURE   = 3,
    BASE_OBJECT_MESH      = 5,
    BASE_OBJECT_FONT      = 6,
    BASE_OBJECT_INTERFACE = 7,
};

class cBaseObject {
public:
    virtual ~cBaseObject() {}

    void SetActive(int flag) { m_active = flag; }
    int  IsActive() const { return m_active; }

protected:
    int m_kind   = 0;   // BASE_OBJECT_*, set by the derived constructor
    int m_active = 0;   // in use
};
