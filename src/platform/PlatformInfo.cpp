// Keeps the platform library non-empty while its modules are being added.
namespace platform_detail { int platformLibraryAnchor = 0; }
