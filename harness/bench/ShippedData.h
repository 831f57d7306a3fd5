#pragma once

namespace Dravik::Bench {

/// Forgets every loaded asset and reads content from the source tree's content folder from now on.
void MountShippedContent();
/// Builds the battle's tables from the shipped game data, as the data loading step does, whatever tables were
/// installed before. The step itself runs once per process, and benchmarks of the test fixture install their own
/// tables in between.
void LoadShippedData();

} // namespace Dravik::Bench
