/* The modules the web build of FreeType registers: Numbrio opens TrueType
 * faces only and renders them in grey, with the bytecode hinter and no
 * automatic hinting, as the desktop does with its faces. */
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
