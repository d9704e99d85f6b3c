#pragma once

#include <string>

#include "engine/Node.h"

class Texture2D;

// Holds particle systems that share one texture, so they draw together; the capacity is a hint for
// how many particles to expect.
class ParticleBatchNode : public Node {
public:
    // A texture that cannot be loaded leaves each system with its own image.
    static ParticleBatchNode* create(const std::string& texturePath, int capacity = 100);

    Texture2D* getTexture() const { return texture_; }
    int getCapacity() const { return capacity_; }

protected:
    ParticleBatchNode() = default;
    ~ParticleBatchNode() override;

private:
    Texture2D* texture_ = nullptr;
    int capacity_ = 0;
};
