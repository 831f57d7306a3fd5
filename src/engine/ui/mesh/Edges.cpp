/*
 * Reads edges from a data node, choosing the form by whether it is a number and by its item count.
 */
#include "engine/ui/mesh/Edges.h"

#include "engine/assets/DataNode.h"

namespace Dravik::Engine {

void ReadField(const DataNode& node, Edges& edges) {
    if (node.IsNumber()) {
        edges = Edges::All(node.AsFloat());
    } else if (node.Items().size() == 2) {
        const auto sides = node.Floats(2);
        // The pair [10, 4] becomes left 10, top 4, right 10, bottom 4.
        edges = {sides[0], sides[1], sides[0], sides[1]};
    } else {
        const auto sides = node.Floats(4);
        edges = {sides[0], sides[1], sides[2], sides[3]};
    }
}

} // namespace Dravik::Engine
