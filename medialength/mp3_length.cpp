// placeholder
#include "format_readers.h"
namespace tollex::media {
RecordingLength ReadMp3Length(CheckedReader&) { return {}; }
}
