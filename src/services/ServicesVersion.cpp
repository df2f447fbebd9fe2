// The SDK stand-ins library; its modules land with the Parts that call them.
namespace services {
const char* Version() { return "0"; }
}  // namespace services
